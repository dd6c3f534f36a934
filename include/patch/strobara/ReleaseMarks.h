#pragma once

#include <cstdint>

// Which release of the game the process runs, from the publicly known marks in
// its executable. Only 1.0 US has the siren query at the patch site. The module
// reads the marks from the game's memory, the checker from the file on disk.
enum class GameRelease {
    Us10, // the release the module is for
    Us101,
    Eu101,
    V30,
    LaterDigital, // the later digital releases
    Unidentified, // none of the marks: patched like 1.0 US
};

// A short name for the log, for instance "1.01 US". Every release has one.
[[nodiscard]] const char* GameReleaseName(GameRelease release);

// Reads a 32-bit value of the main executable; false where it can't be read. The
// context is the reader's own: the image in memory, or a file's bytes.
using ImageReader = bool (*)(const void* context, std::uint32_t address, std::uint32_t* value);

// Checks the marks in their fixed order; imageBase moves the ones of the later
// digital releases, which are relocatable.
[[nodiscard]] GameRelease IdentifyRelease(ImageReader read, const void* context,
                                          std::uint32_t imageBase);

// Whether Strobara patches a game of this release: 1.0 US, or one without any mark.
[[nodiscard]] bool ReleaseIsPatched(GameRelease release);
