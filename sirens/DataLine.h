#pragma once

// The data-file line rules, in plain standard C++ so that tools outside the game
// (the checker, the fuzzer) judge a file exactly as the module does.

#include <cstdint>
#include <cstdio>

// One line of at most 511 characters and its zero; longer lines come in pieces.
constexpr int DataLineBufferSize = 512;

// Applies the line rules in place: skips empty lines and lines with '#' in the
// first column, turns ',' into blanks and cuts the line at its line end, '#' or ';'.
// Returns false when nothing is left to read a number from.
bool CleanDataLine(char* line);

// Sees every line (or piece of a long line) as read, before the rules apply, so a
// tool can report on skipped lines too. The module passes none.
struct LineObserver {
    void (*lineRead)(void* context, const char* line);
    void* context;
};

// Reads lines from the file until one is a data line and returns the buffer
// holding it (cleaned), or null at the end of the file or on a read error.
char* ReadDataLine(char* buffer, int size, std::FILE* file,
                   const LineObserver* observer = nullptr);

// The identifier at the start of a cleaned data line, by the C library's "%u".
// False when no digit follows the leading white space and the optional sign.
bool ParseModelId(const char* line, std::uint32_t* modelId);
