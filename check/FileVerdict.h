#pragma once

// What a file check answers, as its exit code, and the longest list it promises.

#include <cstdint>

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
