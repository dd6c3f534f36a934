#pragma once

// What Strobara will do with a data file, told line by line with the module's own
// reader, line rules, number conversion and reasons, so that the verdict is the
// module's.

#include <cstdint>
#include <cstdio>
#include <string>

// The checker's exit codes.
enum class FileVerdict {
    Loads = 0,    // the module loads the file
    Refused = 1,  // the module refuses it, or may not be able to hold its list
    NotThere = 2, // there is no such file: the module would not load without it
};

// The longest list a test shows loading in the game (e2e: the longest tested
// list). Every entry is kept in the game's memory, 4 bytes each: beyond this the
// checker promises nothing.
constexpr std::uint64_t LongestTestedList = 1u << 20;

struct GameStart;

// The game's command line the checks take Mod Loader's rules from (none unless
// the player gives one).
void AssumeGameStart(const GameStart& start);
const GameStart& AssumedGameStart();

// Checks the data file and then the drop-ins Strobara would read with it (beside
// it, and under the modloader folder of the game folder above it), writing the
// report to out. May throw std::bad_alloc.
[[nodiscard]] FileVerdict CheckDataFile(const char* path, std::FILE* out);
// The same, naming the file as `shown` in the report.
[[nodiscard]] FileVerdict CheckDataFile(const char* path, const std::string& shown, std::FILE* out);

// Whether a copy of Strobara beside this data file would complete its load, told
// quietly: the data file as the module reads it, and, when it holds no number, the
// lists the module would read with it. A copy whose load is refused does nothing
// and releases its claim, so a later copy may load.
[[nodiscard]] FileVerdict DataFileVerdict(const char* path);

// Checks one drop-in (a *.strobara file) as Strobara reads it: Loads when its
// models would be added, Refused when it would be skipped whole.
[[nodiscard]] FileVerdict CheckDropInFile(const char* path, std::FILE* out);
