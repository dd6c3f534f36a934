#include "GameExe.h"

#include "strobara/DataFileOs.h"

#include <cstring>
#include <vector>

namespace {

// Far above the largest release (14,383,616 bytes); a larger file is read no further.
constexpr std::uint64_t LargestExe = 64 * 1024 * 1024;

struct Section {
    std::uint32_t address, virtualSize, rawSize, rawOffset, characteristics;
};

// The file being read: the release marks are read through a plain function.
const std::vector<char>* Bytes = nullptr;
std::uint32_t ImageBase = 0;
std::vector<Section> Sections;

bool Le32At(std::uint64_t offset, std::uint32_t* value) {
    if (offset + 4 > Bytes->size())
        return false;
    const auto* at = reinterpret_cast<const unsigned char*>(Bytes->data() + offset);
    *value =
        at[0] | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24;
    return true;
}

std::uint32_t Le16At(std::uint64_t offset) {
    std::uint32_t value = 0;
    return Le32At(offset, &value) ? (value & 0xFFFF) : 0;
}

// A value of the image, read where the section table puts it in the file. A mark
// in a section without file data can't be read from the file.
[[nodiscard]] bool ReadFileImageValue(std::uint32_t address, std::uint32_t* value) {
    const std::uint32_t rva = address - ImageBase;
    for (const Section& section : Sections) {
        const std::uint32_t into = rva - section.address;
        if (rva >= section.address && into < section.rawSize && section.rawSize - into >= 4)
            return Le32At(std::uint64_t{section.rawOffset} + into, value);
    }
    return false;
}

} // namespace

bool ReadFileBytes(const std::string& path, std::size_t most, std::vector<char>* bytes,
                   std::uint64_t* size) {
    const OpenDataFile file(path);
    *size = 0;
    return file.Opened() && ReadPieces(file.file, [&](const char* chunk, std::size_t got) {
                                *size += got;
                                if (bytes->size() < most)
                                    bytes->insert(bytes->end(), chunk, chunk + got);
                                return true;
                            }) == 0;
}

GameExe ReadGameExe(const std::string& path) {
    GameExe exe;
    std::vector<char> bytes;
    if (!ReadFileBytes(path, LargestExe, &bytes, &exe.size))
        return exe;
    if (exe.size > LargestExe) {
        exe.verdict = ExeVerdict::TooLarge;
        return exe;
    }
    Bytes = &bytes;
    Sections.clear();
    // Never left pointing at this call's bytes.
    struct Forget {
        ~Forget() { Bytes = nullptr; }
    } forget;
    std::uint32_t peAt = 0;
    std::uint32_t signature = 0;
    if (bytes.size() < 0x40 || bytes[0] != 'M' || bytes[1] != 'Z' || !Le32At(0x3C, &peAt) ||
        !Le32At(peAt, &signature) || signature != 0x00004550) {
        exe.verdict = bytes.size() >= 2 && bytes[0] == 'M' && bytes[1] == 'Z' &&
                              (!Le32At(0x3C, &peAt) || peAt + 4 > bytes.size())
                          ? ExeVerdict::CutShort
                          : ExeVerdict::NoExecutable;
        return exe;
    }
    const std::uint64_t fileHeader = std::uint64_t{peAt} + 4;
    const std::uint64_t optional = fileHeader + 20;
    const std::uint32_t sections = Le16At(fileHeader + 2);
    const std::uint64_t table = optional + Le16At(fileHeader + 16);
    if (table + 40ull * sections > bytes.size() || optional + 32 > bytes.size()) {
        exe.verdict = ExeVerdict::CutShort;
        return exe;
    }
    if (Le16At(fileHeader) != 0x14C || Le16At(optional) != 0x10B) {
        exe.verdict = ExeVerdict::Not32Bit;
        return exe;
    }
    Le32At(optional + 28, &ImageBase);
    for (std::uint32_t i = 0; i < sections; ++i) {
        const std::uint64_t at = table + 40ull * i;
        Section section{};
        Le32At(at + 8, &section.virtualSize);
        Le32At(at + 12, &section.address);
        Le32At(at + 16, &section.rawSize);
        Le32At(at + 20, &section.rawOffset);
        Le32At(at + 36, &section.characteristics);
        if (std::uint64_t{section.rawOffset} + section.rawSize > bytes.size()) {
            exe.verdict = ExeVerdict::CutShort;
            return exe;
        }
        Sections.push_back(section);
    }
    exe.verdict = ExeVerdict::Read;
    // The siren query must lie in a section of code that the file holds.
    constexpr std::uint32_t SirenQuery = 0x6D8470;
    constexpr std::uint32_t ExecutableCode = 0x20000000;
    const std::uint32_t site = SirenQuery - ImageBase;
    for (const Section& section : Sections) {
        if (site >= section.address && site - section.address < section.rawSize &&
            (section.characteristics & ExecutableCode) != 0)
            exe.siteIsCode = true;
    }
    exe.release = IdentifyRelease(ReadFileImageValue, ImageBase);
    return exe;
}
