#pragma once

#include "strobara/Outcome.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The file calls behind the data files. The module points these at Windows, the
// Linux checker at its own; tests may swap in their own.
enum class OpenVerdict {
    Opened,
    Missing, // the system said there is no such file or folder
    Refused, // it is there, or may be, and can't be opened: systemError says why
};

struct [[nodiscard]] FileOpen : Outcome<OpenVerdict> {
    void* file = nullptr; // when Opened
};

struct DataFileOs {
    // Opens the file (a UTF-8 path) for reading its bytes, shared with every other
    // opener as msvcrt's fopen shares it.
    FileOpen (*open)(const char* path);
    // Up to size bytes; got is 0 at the end of the file. 0, or the system's error
    // code.
    std::uint32_t (*read)(void* file, char* bytes, std::size_t size, std::size_t* got);
    void (*close)(void* file);
};

extern DataFileOs g_dataFileOs;

// The file opened through g_dataFileOs, closed on every way out.
struct OpenDataFile : FileOpen {
    explicit OpenDataFile(const char* path) : FileOpen(g_dataFileOs.open(path)) {}
    explicit OpenDataFile(const std::string& path) : OpenDataFile(path.c_str()) {}
    [[nodiscard]] bool Opened() const { return verdict == OpenVerdict::Opened; }
    OpenDataFile(const OpenDataFile&) = delete;
    OpenDataFile& operator=(const OpenDataFile&) = delete;
    ~OpenDataFile() {
        if (file != nullptr)
            g_dataFileOs.close(file);
    }
};
