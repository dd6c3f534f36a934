/*
 * Reads an executable into memory, turns away what can't be parsed as a whole 32-bit image, and
 * then fills in the release, the imports and whether the siren query's address lies in code. Those
 * three keep their defaults unless the verdict is Read.
 */
#include "GameExe.h"

#include "PeFile.h"
#include "PeLayout.h"
#include "strobara/HostCheck.h"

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
    // A failed read returns with the default verdict, CantBeRead.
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
    // Every byte the jump takes must lie in a section of code that the file holds.
    const std::uint32_t site = static_cast<std::uint32_t>(SirenQuerySite) - image.ImageBase();
    exe.siteIsCode = true;
    for (std::uint32_t at = site; at < site + SirenQuerySiteLength; ++at) {
        bool code = false;
        for (const PeSection& section : image.Sections()) {
            // The first test keeps the unsigned subtraction from wrapping; rawSize counts only
            // bytes the file holds.
            code = code || (at >= section.address && at - section.address < section.rawSize &&
                            (section.characteristics & SectionCode) != 0);
        }
        exe.siteIsCode = exe.siteIsCode && code;
    }
    exe.release = IdentifyRelease(ReadImageValue, &image, image.ImageBase());
    exe.imports = ImportsOf(image);
    return exe;
}
