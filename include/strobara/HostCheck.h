#pragma once

#include <cstddef>
#include <cstdint>

// Which release of the game the process runs, from the publicly known marks in
// its executable. Only 1.0 US has the siren query at the patch site.
enum class GameRelease {
    Us10, // the release the module is for
    Us101,
    Eu101,
    V30,
    LaterDigital, // the later digital releases
    Unidentified, // none of the marks: patched like 1.0 US
};

// A short name for the log, for instance "1.01 US". Every release has one.
const char* GameReleaseName(GameRelease release);

// Reads a 32-bit value of the main executable; false where it can't be read.
using ImageReader = bool (*)(std::uint32_t address, std::uint32_t* value);

// Checks the marks in their fixed order; imageBase moves the ones of the later
// digital releases, which are relocatable.
GameRelease IdentifyRelease(ImageReader read, std::uint32_t imageBase);

// Whether Strobara patches a game of this release: 1.0 US, or one without any mark.
bool ReleaseIsPatched(GameRelease release);

// A 32-bit value of the main executable, read only from committed, readable pages.
bool ReadMainImageValue(std::uint32_t address, std::uint32_t* value);

// True when the whole range lies in committed, executable pages of the main
// executable's image.
bool IsMainImageCode(std::uintptr_t address, std::size_t count);

enum class HostVerdict {
    Patchable,    // 1.0 US, or no mark at all, with code at the site
    OtherRelease, // a release whose code at the site is something else
    NoCodeAtSite, // the range is not code of the main executable
};

struct HostCheck {
    HostVerdict verdict;
    GameRelease release; // the release the marks name
};

// Whether the game may be patched at site, and if not, why.
HostCheck CheckHostBeforePatch(std::uintptr_t site, std::size_t count);
