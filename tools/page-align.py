#!/usr/bin/env python3
"""Moves a section's data in a PE file to a page boundary of the file.

tools/page-align.py FILE SECTION...

Wine maps a section into the process from the file when its data starts on a
page of the file, and copies it into private memory when it does not: for the
module's large read-only sections that decides a third of its memory in the
game. The linker aligns the file to 512 bytes only (to a page, the file would
grow by tens of KB). This inserts zeros before each section named, enough to
start its data on a page, and moves the data of the sections after it as far:
their addresses in memory, and so the code, stay as they are. The header's
checksum is made anew for the file as it then is."""
import struct
import sys

PAGE = 0x1000


def checksum(data):
    """The PE checksum of a file whose checksum field is zero: its 16-bit words
    summed with the carry folded in, plus its length."""
    total = 0
    padded = data + (b"\0" if len(data) % 2 else b"")
    for (word,) in struct.iter_unpack("<H", padded):
        total += word
        total = (total & 0xFFFF) + (total >> 16)
    return (total + len(data)) & 0xFFFFFFFF


def main():
    path, names = sys.argv[1], [n.encode()[:8] for n in sys.argv[2:]]
    data = bytearray(open(path, "rb").read())
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    count = struct.unpack_from("<H", data, pe + 6)[0]
    optional = struct.unpack_from("<H", data, pe + 20)[0]
    table = pe + 24 + optional
    for name in names:
        headers = [table + 40 * i for i in range(count)]
        found = [h for h in headers if data[h:h + 8].rstrip(b"\0") == name]
        if not found:
            continue
        start = struct.unpack_from("<I", data, found[0] + 20)[0]
        pad = (PAGE - start % PAGE) % PAGE
        if start == 0 or pad == 0:
            continue
        data[start:start] = bytes(pad)
        for header in headers:
            offset = struct.unpack_from("<I", data, header + 20)[0]
            if offset >= start:
                struct.pack_into("<I", data, header + 20, offset + pad)
    field = pe + 24 + 64  # CheckSum in the optional header
    if struct.unpack_from("<I", data, field)[0] != 0:
        struct.pack_into("<I", data, field, 0)
        struct.pack_into("<I", data, field, checksum(bytes(data)))
    open(path, "wb").write(data)


if __name__ == "__main__":
    main()
