#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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

// A 32-bit value of the main executable, read only from committed, readable pages.
bool ReadMainImageValue(std::uint32_t address, std::uint32_t* value);

// True when the whole range lies in committed, executable pages of the main
// executable's image.
bool IsMainImageCode(std::uintptr_t address, std::size_t count);

// Why the game must not be patched, for the log; empty when it may be.
std::string CheckHostBeforePatch(std::uintptr_t site, std::size_t count);
