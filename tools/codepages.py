#!/usr/bin/env python3
"""Writes the ANSI code pages of Windows as C++ tables, from Python's codecs, for
the Linux checker, which judges names as Wine converts them for Mod Loader.

tools/codepages.py OUTPUT.inc

Each table maps a byte (0x80 to 0xFF) or a pair of bytes (a lead byte, then any
byte) to a UTF-16 unit; 0 where the code page has no character. Its inverse, the
bytes of each unit (the first bytes win where two give one, as in Windows'
tables), is sorted by the unit, so that a name converts by a search of constant
data. Python leaves
undefined what Wine maps to the private use area or to the C1 controls: no name
a player gives holds those."""
import sys

# Windows' number, Python's codec.
CODE_PAGES = [(874, "cp874"), (1250, "cp1250"), (1251, "cp1251"), (1252, "cp1252"),
              (1253, "cp1253"), (1254, "cp1254"), (1255, "cp1255"), (1256, "cp1256"),
              (1257, "cp1257"), (1258, "cp1258"), (932, "cp932"), (936, "gbk"),
              (949, "cp949"), (950, "cp950")]
DOUBLE_BYTE = {932, 936, 949, 950}


def unit(data, codec):
    try:
        text = data.decode(codec)
    except UnicodeDecodeError:
        return None
    # Combining sequences (cp1258 decomposes nothing in one byte) and characters
    # beyond the first plane don't come back as one unit.
    if len(text) != 1 or ord(text) > 0xFFFF:
        return None
    return ord(text)


def main():
    out = ["// Made by tools/codepages.py at build time; not edited by hand.", ""]
    entries = []
    for number, codec in CODE_PAGES:
        singles = []
        leads = []
        for byte in range(0x80, 0x100):
            value = unit(bytes([byte]), codec)
            if value is None and number in DOUBLE_BYTE:
                row = [unit(bytes([byte, trail]), codec) or 0 for trail in range(256)]
                if any(row):
                    leads.append((byte, row))
            singles.append(value or 0)
        out.append("const char16_t Singles%d[128] = {%s};" % (number, ",".join(map(str, singles))))
        encoded = {}
        for byte, value in enumerate(singles):
            if value:
                encoded.setdefault(value, 0x80 + byte)
        for lead, row in leads:
            for trail, value in enumerate(row):
                if value:
                    encoded.setdefault(value, lead << 8 | trail)
        out.append("const std::uint32_t Encoded%d[] = {%s};" %
                   (number, ",".join(str(u << 16 | b) for u, b in sorted(encoded.items()))))
        if leads:
            out.append("const unsigned char Leads%d[] = {%s};" %
                       (number, ",".join(str(b) for b, _ in leads)))
            out.append("const char16_t Pairs%d[] = {%s};" %
                       (number, ",".join(",".join(map(str, row)) for _, row in leads)))
            entries.append("{%d, Singles%d, Leads%d, sizeof Leads%d, Pairs%d, Encoded%d, "
                           "sizeof Encoded%d / 4}" % ((number,) * 7))
        else:
            entries.append("{%d, Singles%d, nullptr, 0, nullptr, Encoded%d, sizeof Encoded%d / 4}"
                           % ((number,) * 4))
    out.append("const CodePageTable CodePageTables[] = {%s};" % ",\n".join(entries))
    with open(sys.argv[1], "w", encoding="ascii") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
