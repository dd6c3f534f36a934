#pragma once

#include <cstddef>

// The file calls behind the debug log. The real build points these at Windows;
// tests may swap in their own.
struct LogFileOs {
    // Creates or truncates the file for writing, sharing it with every other
    // opener; null when it can't be opened.
    void* (*create)(const char* path);
    // Writes all the bytes; false when any could not be written.
    bool (*write)(void* file, const void* bytes, std::size_t count);
    void (*close)(void* file);
};

extern LogFileOs g_logFileOs;
