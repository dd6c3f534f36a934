/*
 * Reads 32-bit Windows executables from their bytes alone, without loading them: headers and
 * sections first, then exported names, imported DLLs and version strings. The PeFile constructor
 * judges the bytes and fills the section list, and the readers further down ask it to turn an
 * image address (RVA) into a file offset before they read there. Numbers go through U16 and U32,
 * which check the end of the bytes, so a damaged file gives missing results, not reads out of
 * range. Ask for the verdict before using the rest, as ImportsOf, VersionOf and ReadPeBytes do.
 */
#include "PeFile.h"

#include "CheckerOs.h"
#include "PeLayout.h"
#include "strobara/DataFileOs.h"
#include "strobara/Text.h"

#include <algorithm>

namespace {

// Far larger than any loader or game executable; a larger file is read no further.
constexpr std::size_t LargestImage = 64 * 1024 * 1024;

// The format allows no more sections.
constexpr std::uint32_t MostSections = 96;

} // namespace

// Appends to `bytes` without clearing it, so pass it empty: `most - bytes->size()` counts on it
// holding no more than `most`. On false, `bytes` and `size` may already hold the part read before
// the error.
bool ReadFileBytes(const std::string& path, std::size_t most, std::vector<char>* bytes,
                   std::uint64_t* size) {
    const OpenDataFile file(path);
    *size = 0;
    if (!file.Opened() || ReadPieces(file.file, [&](const char* chunk, std::size_t got) {
                              *size += got;
                              // The chunk that crosses the limit is kept in part but counted whole
                              // in `size`. With `most` 100, 80 bytes held and a chunk of 50, 20
                              // bytes are added.
                              bytes->insert(bytes->end(), chunk,
                                            chunk + std::min(got, most - bytes->size()));
                              return bytes->size() < most;
                          }) != 0)
        return false;
    // Past `most` nothing more is read: the size is the one the file system gives.
    if (bytes->size() >= most)
        *size = std::max<std::uint64_t>(*size, FactsOf(path.c_str()).size);
    return true;
}

bool ReadImageBytes(const std::string& path, std::size_t most, std::vector<char>* bytes) {
    // One open, read on only as far as the image needs: its headers and section
    // table (rarely past 4 KiB; a cut short one is given 64 KiB), then its sections'
    // data. What lies past that is not read.
    bytes->clear();
    const OpenDataFile file(path);
    if (!file.Opened())
        return false;
    const std::uint32_t error = ReadPieces(file.file, [&](const char* chunk, std::size_t got) {
        bytes->insert(bytes->end(), chunk, chunk + std::min(got, most - bytes->size()));
        // Below 4096 bytes nothing is parsed and reading goes on. A file that ends sooner is no
        // error: the function still returns true with the few bytes there are, and the caller's
        // own PeFile judges them.
        std::size_t wanted = std::min<std::size_t>(4096, most);
        if (bytes->size() >= wanted) {
            // Parsed afresh as chunks arrive, since the verdict can change from CutShort to Read
            // once the section table is in. A verdict other than those two leaves `wanted` at its
            // small start value, so reading stops at once.
            const PeFile image(*bytes);
            if (image.Verdict() == PeVerdict::CutShort)
                wanted = std::min<std::size_t>(64 * 1024, most);
            else if (image.Verdict() == PeVerdict::Read)
                wanted = static_cast<std::size_t>(std::min<std::uint64_t>(image.DataEnd(), most));
        }
        return bytes->size() < wanted;
    });
    if (error != 0)
        return false;
    if (bytes->size() > most)
        bytes->resize(most);
    return true;
}

// The checks go from the outside in: the DOS header, the signature, room for the section table,
// then the machine. An early return leaves `sections` empty. Offsets are held in 64 bits, so
// adding to a 32-bit value from the file can't wrap round and pass a bounds check.
PeFile::PeFile(const std::vector<char>& bytes) : bytes(bytes) {
    std::uint32_t pe = 0, signature = 0;
    const bool mz = bytes.size() >= 2 && bytes[0] == 'M' && bytes[1] == 'Z';
    constexpr std::size_t peOffset = offsetof(DosHeader, peOffset);
    if (bytes.size() < sizeof(DosHeader) || !mz || !U32(peOffset, &pe) || !U32(pe, &signature) ||
        signature != PeSignature) {
        // CutShort means more bytes might still make it an executable, and ReadImageBytes reads on
        // for it. With 64 bytes held and a PE offset of 0x80, the signature would end at 132, so
        // the file is cut short; a wrong signature within the bytes is NoExecutable.
        verdict = mz && (!U32(peOffset, &pe) || std::uint64_t{pe} + 4 > bytes.size())
                      ? PeVerdict::CutShort
                      : PeVerdict::NoExecutable;
        return;
    }
    const std::uint64_t file = std::uint64_t{pe} + 4;
    const std::uint64_t optional = file + sizeof(FileHeader);
    const std::uint32_t count = U16(file + offsetof(FileHeader, sectionCount));
    // The section table starts where the file says its optional header ends, not after a fixed
    // size.
    const std::uint64_t table = optional + U16(file + offsetof(FileHeader, optionalHeaderSize));
    // This makes sure of the whole section table and of the optional header up to and including
    // `imageBase`. That is why the results of U32 for those fields are dropped below.
    if (table + std::uint64_t{sizeof(SectionHeader)} * count > bytes.size() ||
        optional + offsetof(OptionalHeader32, sectionAlignment) > bytes.size()) {
        verdict = PeVerdict::CutShort;
        return;
    }
    if (U16(file + offsetof(FileHeader, machine)) != MachineI386 ||
        U16(optional + offsetof(OptionalHeader32, magic)) != OptionalMagic32) {
        verdict = PeVerdict::Not32Bit;
        return;
    }
    if (count > MostSections)
        return; // no Windows image
    static_cast<void>(U32(optional + offsetof(OptionalHeader32, imageBase), &imageBase));
    // The directory count lies beyond what was checked above, so this read may fail.
    // `directoriesAt` then stays unset, and Directory answers 0.
    if (U32(optional + offsetof(OptionalHeader32, directoryCount), &directoryCount))
        directoriesAt = optional + sizeof(OptionalHeader32);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t at = table + std::uint64_t{sizeof(SectionHeader)} * i;
        PeSection section;
        static_cast<void>(U32(at + offsetof(SectionHeader, virtualSize), &section.virtualSize));
        static_cast<void>(U32(at + offsetof(SectionHeader, address), &section.address));
        static_cast<void>(U32(at + offsetof(SectionHeader, rawSize), &section.rawSize));
        static_cast<void>(U32(at + offsetof(SectionHeader, rawOffset), &section.rawOffset));
        static_cast<void>(
            U32(at + offsetof(SectionHeader, characteristics), &section.characteristics));
        // Taken before the size is trimmed below: ReadImageBytes holds only the headers at first
        // and learns from this how far to read.
        dataEnd =
            std::max<std::uint64_t>(dataEnd, std::uint64_t{section.rawOffset} + section.rawSize);
        // Trimmed to the bytes at hand, so that Offset finds only places that are really there.
        // With a raw offset of 0x400, a raw size of 0x1000 and 0x600 bytes held, 0x200 remain; a
        // section that starts past the end keeps 0.
        if (std::uint64_t{section.rawOffset} + section.rawSize > bytes.size()) {
            sectionsCut = true;
            section.rawSize = static_cast<std::uint32_t>(
                bytes.size() > section.rawOffset ? bytes.size() - section.rawOffset : 0);
        }
        sections.push_back(section);
    }
    verdict = PeVerdict::Read;
}

// The address (RVA) of a data directory, or 0 when the image has none of that index. The readers
// take 0 as "not there".
std::uint32_t PeFile::Directory(std::uint32_t index) const {
    std::uint32_t address = 0;
    if (directoriesAt == 0 || index >= directoryCount ||
        !U32(directoriesAt + std::uint64_t{sizeof(DataDirectory)} * index, &address))
        return 0;
    return address;
}

// Little-endian, put together byte by byte, so the offset need not be aligned. On false `value` is
// left as it was.
bool PeFile::U32(std::uint64_t offset, std::uint32_t* value) const {
    if (offset + 4 > bytes.size())
        return false;
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data() + offset);
    *value =
        at[0] | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24;
    return true;
}

// Gives 0 past the end, which a caller can't tell from a stored 0. Callers either check the range
// first or take 0 as an end or an empty count.
std::uint32_t PeFile::U16(std::uint64_t offset) const {
    if (offset + 2 > bytes.size())
        return 0;
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data() + offset);
    return at[0] | std::uint32_t{at[1]} << 8;
}

// Measured by the raw size, not the virtual one: the zero-filled tail of a section has no place in
// the file. For a section at 0x1000 with raw offset 0x400 and raw size 0x200, RVA 0x1010 gives
// 0x410 and 0x1200 gives false.
bool PeFile::Offset(std::uint32_t rva, std::uint64_t* offset) const {
    for (const PeSection& section : sections) {
        const std::uint32_t into = rva - section.address;
        // `into` wraps round when `rva` lies below the section, so it counts only together with
        // the first test.
        if (rva >= section.address && into < section.rawSize) {
            *offset = std::uint64_t{section.rawOffset} + into;
            return true;
        }
    }
    return false;
}

// Stops at a zero byte, at `most` characters or at the end of the bytes, whichever comes first. An
// address in no section gives an empty text.
std::string PeFile::Text(std::uint32_t rva, std::size_t most) const {
    std::uint64_t at = 0;
    std::string text;
    if (!Offset(rva, &at))
        return text;
    while (at < bytes.size() && bytes[at] != '\0' && text.size() < most)
        text += bytes[at++];
    return text;
}

// Takes a full address as the image's code holds it, with the preferred base added: with base
// 0x400000, 0x401010 is RVA 0x1010. All four bytes must lie in one section's file data.
bool PeFile::ImageValue(std::uint32_t address, std::uint32_t* value) const {
    const std::uint32_t rva = address - imageBase;
    for (const PeSection& section : sections) {
        const std::uint32_t into = rva - section.address;
        if (rva >= section.address && into < section.rawSize && section.rawSize - into >= 4)
            return U32(std::uint64_t{section.rawOffset} + into, value);
    }
    return false;
}

namespace {

// UTF-16 at a file offset, up to its zero: the text and where it ends.
std::string Utf16Ascii(const PeFile& image, std::uint64_t at, std::uint64_t end,
                       std::uint64_t* after) {
    std::string text;
    while (at + 2 <= end) {
        const std::uint32_t unit = image.U16(at);
        at += 2;
        if (unit == 0)
            break;
        // One '?' for a unit outside ASCII, so a character stored as a surrogate pair becomes two.
        text += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    *after = at;
    return text;
}

// Up to the next multiple of 4, as version blocks pad their parts: 0x11E becomes 0x120, and 0x120
// stays.
std::uint64_t Aligned(std::uint64_t at) {
    return (at + 3) & ~std::uint64_t{3};
}

// The strings of a version resource block and its children (VS_VERSIONINFO,
// StringFileInfo, StringTable, String), every length checked.
void VersionBlock(const PeFile& image, std::uint64_t at, std::uint64_t end, int depth,
                  std::map<std::string, std::string>* strings) {
    constexpr std::uint64_t header = sizeof(VersionBlockHeader);
    // Walks the siblings at one depth and calls itself for children. The depth limit holds even if
    // a damaged file nests blocks named StringFileInfo in one another.
    while (depth < 6 && at + header <= end) {
        const std::uint32_t length = image.U16(at + offsetof(VersionBlockHeader, length));
        const std::uint32_t valueLength = image.U16(at + offsetof(VersionBlockHeader, valueLength));
        const std::uint32_t type = image.U16(at + offsetof(VersionBlockHeader, type));
        // A length below the header's, 0 above all, would keep the loop from moving on; one past
        // `end` would let a child read outside its parent.
        if (length < header || at + length > end)
            return;
        const std::uint64_t blockEnd = at + length;
        std::uint64_t after = 0;
        const std::string key = Utf16Ascii(image, at + header, blockEnd, &after);
        std::uint64_t value = Aligned(after);
        // Depth 3 is the String level, where the key is a name such as FileVersion. The text is
        // read up to its zero, and `valueLength` only tells that there is one. If several language
        // tables hold the same key, the last one read stays.
        if (depth == 3 && type == 1 && valueLength > 0) {
            std::uint64_t ignored = 0;
            (*strings)[key] = Utf16Ascii(image, value, blockEnd, &ignored);
        } else {
            // A binary value (the fixed file info) is counted in bytes, a text one in
            // characters; the children follow it.
            const std::uint64_t valueBytes = type == 1 ? 2ull * valueLength : valueLength;
            const std::uint64_t children = Aligned(value + valueBytes);
            // At depth 1 only StringFileInfo is entered; its sibling VarFileInfo holds no strings
            // to collect. Should a false value length put `children` past `blockEnd`, the inner
            // call ends at once.
            if (depth == 0 || key == "StringFileInfo" || depth == 2)
                VersionBlock(image, children, blockEnd, depth + 1, strings);
        }
        at = Aligned(blockEnd);
    }
}

// The first resource entry below a resource directory: by id when given, else the
// first there is. Its offset within the resource section.
bool ResourceEntry(const PeFile& image, std::uint64_t base, std::uint64_t directory, int id,
                   std::uint32_t* entry) {
    const std::uint32_t named = image.U16(directory + offsetof(ResourceDirectory, namedCount));
    const std::uint32_t numbered =
        image.U16(directory + offsetof(ResourceDirectory, numberedCount));
    // Named entries come before numbered ones in one array, so a single loop covers both. The
    // limit bounds the work when a damaged file claims huge counts.
    for (std::uint32_t i = 0; i < named + numbered && i < 4096; ++i) {
        const std::uint64_t at =
            directory + sizeof(ResourceDirectory) + std::uint64_t{sizeof(ResourceEntryLayout)} * i;
        std::uint32_t name = 0, offset = 0;
        if (!image.U32(at + offsetof(ResourceEntryLayout, name), &name) ||
            !image.U32(at + offsetof(ResourceEntryLayout, offset), &offset))
            return false;
        if (id < 0 || name == static_cast<std::uint32_t>(id)) {
            *entry = offset;
            return true;
        }
    }
    static_cast<void>(base);
    return false;
}

// Goes down the three levels of the resource tree and leaves `pe->version` untouched if a step
// fails.
void ReadVersion(const PeFile& image, std::uint32_t rva, PeImage* pe) {
    std::uint64_t base = 0;
    if (rva == 0 || !image.Offset(rva, &base))
        return;
    // Type 16 (a version), then its first name, then its first language.
    std::uint64_t directory = base;
    std::uint32_t entry = 0;
    for (int level = 0; level < 3; ++level) {
        if (!ResourceEntry(image, base, directory,
                           level == 0 ? static_cast<int>(ResourceVersion) : -1, &entry))
            return;
        // The top bit marks an entry that leads to another directory. The first two levels must
        // have it and the third must not, since that one leads to the data entry.
        const bool deeper = (entry & 0x80000000u) != 0;
        if (deeper != (level < 2))
            return;
        // Offsets in the tree count from the start of the resources: 0x80000018 leads to `base +
        // 0x18`. After the last round `directory` is the place of the data entry.
        directory = base + (entry & 0x7FFFFFFFu);
    }
    std::uint32_t dataRva = 0, size = 0;
    std::uint64_t data = 0;
    // Unlike the tree's offsets, the data entry's address is an RVA, so it goes through Offset
    // again.
    if (!image.U32(directory + offsetof(ResourceData, address), &dataRva) ||
        !image.U32(directory + offsetof(ResourceData, size), &size) ||
        !image.Offset(dataRva, &data))
        return;
    VersionBlock(image, data, std::min<std::uint64_t>(data + size, image.Bytes().size()), 0,
                 &pe->version);
}

// Lists exports that have names; those exported by number alone don't appear. A name whose address
// leads nowhere is kept as an empty string.
void ReadExports(const PeFile& image, std::uint32_t rva, PeImage* pe) {
    std::uint64_t at = 0;
    std::uint32_t names = 0, table = 0;
    if (rva == 0 || !image.Offset(rva, &at) ||
        !image.U32(at + offsetof(ExportDirectory, nameCount), &names) ||
        !image.U32(at + offsetof(ExportDirectory, names), &table))
        return;
    std::uint64_t nameTable = 0;
    if (!image.Offset(table, &nameTable))
        return;
    // The count comes from the file, so it is capped. If the table breaks off, the names read so
    // far are kept.
    for (std::uint32_t i = 0; i < names && i < 100000; ++i) {
        std::uint32_t name = 0;
        if (!image.U32(nameTable + 4ull * i, &name))
            return;
        pe->exports.push_back(image.Text(name));
    }
}

void ReadImports(const PeFile& image, std::uint32_t rva, PeImage* pe) {
    std::uint64_t at = 0;
    if (rva == 0 || !image.Offset(rva, &at))
        return;
    // The descriptors have no count: one with a zero name ends them. The cap serves a table that
    // lacks that end.
    for (int i = 0; i < 1024; ++i, at += sizeof(ImportDescriptor)) {
        std::uint32_t name = 0;
        if (!image.U32(at + offsetof(ImportDescriptor, name), &name) || name == 0)
            return;
        pe->imports.push_back(image.Text(name));
    }
}

} // namespace

// Empty both for an image that imports nothing and for bytes that aren't a readable 32-bit image;
// look at the verdict to tell them apart.
std::vector<std::string> ImportsOf(const PeFile& image) {
    PeImage pe;
    if (image.Verdict() == PeVerdict::Read && image.HasDirectories())
        ReadImports(image, image.Directory(ImportsDirectory), &pe);
    return pe.imports;
}

std::map<std::string, std::string> VersionOf(const PeFile& image) {
    PeImage pe;
    if (image.Verdict() == PeVerdict::Read && image.HasDirectories())
        ReadVersion(image, image.Directory(ResourcesDirectory), &pe);
    return pe.version;
}

// A file over the limit is not refused: its first 64 MiB are parsed, with sections trimmed to that
// part.
PeImage ReadPeImage(const std::string& path) {
    std::vector<char> bytes;
    std::uint64_t size = 0;
    if (!ReadFileBytes(path, LargestImage, &bytes, &size))
        return PeImage();
    return ReadPeBytes(bytes);
}

PeImage ReadPeBytes(const std::vector<char>& bytes) {
    PeImage pe;
    const PeFile image(bytes);
    if (image.Verdict() != PeVerdict::Read || !image.HasDirectories())
        return pe;
    // Set before the tables are read, so an image without exports, imports or a version still
    // counts as read.
    pe.read = true;
    ReadExports(image, image.Directory(ExportsDirectory), &pe);
    ReadImports(image, image.Directory(ImportsDirectory), &pe);
    ReadVersion(image, image.Directory(ResourcesDirectory), &pe);
    const char mark[] = "vorbishooked";
    const std::size_t length = sizeof mark - 1;
    // Searches all the bytes, not only the sections, in any case of letters. The cheap test for
    // 'v' or 'V' (0x56 | 0x20 is 0x76) spares building a string at nearly every position.
    for (std::size_t i = 0; i + length <= bytes.size() && !pe.vorbisHookedMark; ++i) {
        if ((bytes[i] | 0x20) == 'v' && AsciiLower(std::string(bytes.data() + i, length)) == mark)
            pe.vorbisHookedMark = true;
    }
    return pe;
}
