#pragma once

#include <cstddef>

// The file calls behind the debug log. The real build points these at Windows;
// tests may swap in their own.
struct LogFileOs {
    // Opens the file for writing from its start, or creates it, sharing it with
    // every other opener; an earlier log's bytes stay until endHere cuts them.
    // Null when it can't be opened.
    void* (*open)(const char* path);
    // Writes all the bytes; false when any could not be written.
    bool (*write)(void* file, const void* bytes, std::size_t count);
    // Ends the file where the writing stands.
    bool (*endHere)(void* file);
    void (*close)(void* file);
};

extern LogFileOs g_logFileOs;
