#include "GameExe.h"

#include "PeFile.h"

#include <vector>

namespace {

// Far above the largest release (14,383,616 bytes); a larger file is read no further.
constexpr std::uint64_t LargestExe = 64 * 1024 * 1024;

[[nodiscard]] bool ReadImageValue(const void* image, std::uint32_t address, std::uint32_t* value) {
    return static_cast<const PeFile*>(image)->ImageValue(address, value);
}

} // namespace

GameExe ReadGameExe(const std::string& path) {
    GameExe exe;
    std::vector<char> bytes;
    if (!ReadFileBytes(path, LargestExe, &bytes, &exe.size))
        return exe;
    if (exe.size > LargestExe) {
        exe.verdict = ExeVerdict::TooLarge;
        return exe;
    }
    const PeFile image(bytes);
    switch (image.Verdict()) {
    case PeVerdict::Read:
        break;
    case PeVerdict::NoExecutable:
        exe.verdict = ExeVerdict::NoExecutable;
        return exe;
    case PeVerdict::Not32Bit:
        exe.verdict = ExeVerdict::Not32Bit;
        return exe;
    case PeVerdict::CutShort:
        exe.verdict = ExeVerdict::CutShort;
        return exe;
    }
    if (image.SectionsCutShort()) {
        exe.verdict = ExeVerdict::CutShort;
        return exe;
    }
    exe.verdict = ExeVerdict::Read;
    // The siren query must lie in a section of code that the file holds.
    constexpr std::uint32_t SirenQuery = 0x6D8470;
    constexpr std::uint32_t ExecutableCode = 0x20000000;
    const std::uint32_t site = SirenQuery - image.ImageBase();
    for (const PeSection& section : image.Sections()) {
        if (site >= section.address && site - section.address < section.rawSize &&
            (section.characteristics & ExecutableCode) != 0)
            exe.siteIsCode = true;
    }
    exe.release = IdentifyRelease(ReadImageValue, &image, image.ImageBase());
    exe.imports = ReadPeBytes(bytes).imports;
    return exe;
}
