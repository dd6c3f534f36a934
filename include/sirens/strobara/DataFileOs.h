#pragma once

#include <cstddef>
#include <cstdint>

// The file calls behind the data files. The module points these at Windows, the
// Linux checker at its own; tests may swap in their own.
struct DataFileOs {
    // Opens the file (a UTF-8 path) for reading its bytes, shared with every other opener as
    // msvcrt's fopen shares it. Null when it can't be opened, with the system's error
    // code; missing tells that the system said there is no such file or folder.
    void* (*open)(const char* path, bool* missing, std::uint32_t* error);
    // Up to size bytes; got is 0 at the end of the file. 0, or the system's error
    // code.
    std::uint32_t (*read)(void* file, char* bytes, std::size_t size, std::size_t* got);
    void (*close)(void* file);
};

extern DataFileOs g_dataFileOs;

// Closes the file on every way out.
struct OpenDataFile {
    void* file;
    explicit OpenDataFile(void* opened) : file(opened) {}
    OpenDataFile(const OpenDataFile&) = delete;
    OpenDataFile& operator=(const OpenDataFile&) = delete;
    ~OpenDataFile() {
        if (file != nullptr)
            g_dataFileOs.close(file);
    }
};
