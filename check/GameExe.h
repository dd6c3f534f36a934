#pragma once

// The game's executable as it lies on the disk: which release its marks name, read
// through its section table with the module's own marks and verdict.

#include "strobara/ReleaseMarks.h"

#include <cstdint>
#include <string>
#include <vector>

enum class ExeVerdict {
    Read,         // a 32-bit Windows executable; release tells which
    CantBeRead,   // the file can't be opened or read
    NoExecutable, // not a Windows executable at all
    Not32Bit,     // a Windows executable, but not a 32-bit one
    CutShort,     // its headers or sections end past the end of the file
    TooLarge,     // far larger than any release of the game
};

struct GameExe {
    ExeVerdict verdict = ExeVerdict::CantBeRead;
    GameRelease release = GameRelease::Unidentified;
    std::uint64_t size = 0;
    bool siteIsCode = false;          // code at the siren query's address, 0x6D8470
    std::vector<std::string> imports; // the DLLs it imports, as written
};

GameExe ReadGameExe(const std::string& path);
