#pragma once

// The parts of a Windows image the checker reads, as the format lays them out
// (all little-endian). Read field by field at offsetof() from the file's bytes,
// never cast onto them: the bytes are hostile and may end anywhere.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct DosHeader {
    char magic[2]; // "MZ"
    std::uint8_t unused[58];
    std::uint32_t peOffset; // where "PE\0\0" and the file header stand
};
static_assert(sizeof(DosHeader) == 64);
static_assert(offsetof(DosHeader, peOffset) == 0x3C);

// Stands right after the four signature bytes: with peOffset 0x80 it starts at 0x84, and the
// optional header at 0x84 + 20 = 0x98.
struct FileHeader {
    std::uint16_t machine;
    std::uint16_t sectionCount;
    std::uint32_t timeDateStamp;
    std::uint32_t symbolTable;
    std::uint32_t symbolCount;
    // The section table starts this many bytes after the file header, so its place follows from
    // this field and not from sizeof(OptionalHeader32). With 16 directories it is 96 + 16 * 8 =
    // 224.
    std::uint16_t optionalHeaderSize;
    std::uint16_t characteristics;
};
static_assert(sizeof(FileHeader) == 20);
static_assert(offsetof(FileHeader, machine) == 0);
static_assert(offsetof(FileHeader, sectionCount) == 2);
static_assert(offsetof(FileHeader, timeDateStamp) == 4);
static_assert(offsetof(FileHeader, symbolTable) == 8);
static_assert(offsetof(FileHeader, symbolCount) == 12);
static_assert(offsetof(FileHeader, optionalHeaderSize) == 16);
static_assert(offsetof(FileHeader, characteristics) == 18);

// The 32-bit optional header up to its count of data directories, which follow it.
struct OptionalHeader32 {
    std::uint16_t magic;
    std::uint8_t linkerMajor, linkerMinor;
    std::uint32_t codeSize, initializedSize, uninitializedSize, entryPoint, codeBase, dataBase;
    std::uint32_t imageBase;
    std::uint32_t sectionAlignment, fileAlignment;
    std::uint16_t osMajor, osMinor, imageMajor, imageMinor, subsystemMajor, subsystemMinor;
    std::uint32_t win32Version, imageSize, headersSize, checksum;
    std::uint16_t subsystem, dllCharacteristics;
    std::uint32_t stackReserve, stackCommit, heapReserve, heapCommit, loaderFlags;
    std::uint32_t directoryCount;
};
// Directory i stands at 96 + 8 * i in the optional header, so the resources (2) are at 112.
static_assert(sizeof(OptionalHeader32) == 96);
static_assert(offsetof(OptionalHeader32, magic) == 0);
static_assert(offsetof(OptionalHeader32, entryPoint) == 16);
static_assert(offsetof(OptionalHeader32, imageBase) == 28);
static_assert(offsetof(OptionalHeader32, sectionAlignment) == 32);
static_assert(offsetof(OptionalHeader32, imageSize) == 56);
static_assert(offsetof(OptionalHeader32, subsystem) == 68);
static_assert(offsetof(OptionalHeader32, stackReserve) == 72);
static_assert(offsetof(OptionalHeader32, directoryCount) == 92);

struct DataDirectory {
    std::uint32_t address, size;
};
static_assert(sizeof(DataDirectory) == 8);
static_assert(offsetof(DataDirectory, size) == 4);

// Ties addresses to file offsets: with address 0x1000 and rawOffset 0x400, the relative address
// 0x1234 is at 0x400 + 0x234 = 0x634. Where virtualSize exceeds rawSize, the rest is zeros in
// memory and has no bytes in the file.
struct SectionHeader {
    // Padded with zeros, but a name of eight characters has no ending zero.
    char name[8];
    std::uint32_t virtualSize, address, rawSize, rawOffset;
    std::uint32_t relocations, lineNumbers;
    std::uint16_t relocationCount, lineNumberCount;
    std::uint32_t characteristics;
};
static_assert(sizeof(SectionHeader) == 40);
static_assert(offsetof(SectionHeader, virtualSize) == 8);
static_assert(offsetof(SectionHeader, address) == 12);
static_assert(offsetof(SectionHeader, rawSize) == 16);
static_assert(offsetof(SectionHeader, rawOffset) == 20);
static_assert(offsetof(SectionHeader, characteristics) == 36);

// names is the relative address of a table of nameCount 32-bit addresses, one for each name.
// Functions exported by ordinal alone have no name there.
struct ExportDirectory {
    std::uint32_t characteristics, timeDateStamp;
    std::uint16_t majorVersion, minorVersion;
    std::uint32_t name, base, functionCount, nameCount;
    std::uint32_t functions, names, ordinals;
};
static_assert(sizeof(ExportDirectory) == 40);
static_assert(offsetof(ExportDirectory, nameCount) == 24);
static_assert(offsetof(ExportDirectory, names) == 32);

// The table of these carries no count: a zeroed descriptor ends it.
struct ImportDescriptor {
    std::uint32_t originalFirstThunk, timeDateStamp, forwarderChain, name, firstThunk;
};
static_assert(sizeof(ImportDescriptor) == 20);
static_assert(offsetof(ImportDescriptor, name) == 12);

// The named entries come first, then the numbered ones: counts of 2 and 3 mean five entries, 40
// bytes, from offset 16.
struct ResourceDirectory {
    std::uint32_t characteristics, timeDateStamp;
    std::uint16_t majorVersion, minorVersion;
    std::uint16_t namedCount, numberedCount;
    // the entries follow
};
static_assert(sizeof(ResourceDirectory) == 16);
static_assert(offsetof(ResourceDirectory, namedCount) == 12);
static_assert(offsetof(ResourceDirectory, numberedCount) == 14);

struct ResourceEntryLayout {
    std::uint32_t name;   // an id, or the offset of a name
    // Counted from the start of the resources, not of the image: 0x80000018 is a directory at
    // 0x18.
    std::uint32_t offset; // high bit: a directory below
};
static_assert(sizeof(ResourceEntryLayout) == 8);
static_assert(offsetof(ResourceEntryLayout, offset) == 4);

struct ResourceData {
    // Unlike the offsets in the entries, this address is relative to the image, so it goes through
    // the section table.
    std::uint32_t address, size, codePage, reserved;
};
static_assert(sizeof(ResourceData) == 16);
static_assert(offsetof(ResourceData, size) == 4);

// A version resource block (VS_VERSIONINFO and its children): its key follows.
struct VersionBlockHeader {
    // length covers the whole block with its children, so it also leads to the next sibling.
    std::uint16_t length, valueLength, type;
};
static_assert(sizeof(VersionBlockHeader) == 6);
static_assert(offsetof(VersionBlockHeader, valueLength) == 2);
static_assert(offsetof(VersionBlockHeader, type) == 4);

#pragma pack(pop)

constexpr std::uint32_t PeSignature = 0x00004550; // "PE\0\0"
constexpr std::uint16_t MachineI386 = 0x14C;
constexpr std::uint16_t OptionalMagic32 = 0x10B;
// A section's characteristics: it holds code, or initialized data.
constexpr std::uint32_t SectionCode = 0x20000000;      // IMAGE_SCN_MEM_EXECUTE
constexpr std::uint32_t SectionInitializedData = 0x40; // IMAGE_SCN_CNT_INITIALIZED_DATA
constexpr std::uint32_t ResourceVersion = 16;          // RT_VERSION
enum DirectoryIndex : std::uint32_t {
    ExportsDirectory = 0,
    ImportsDirectory = 1,
    ResourcesDirectory = 2
};
