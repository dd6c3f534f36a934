#pragma once

#include "strobara/Outcome.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

// The file calls behind the data files. The module points these at Windows, the
// Linux checker at its own; tests may swap in their own.
enum class OpenVerdict {
    Opened,
    Missing,  // the system said there is no such file or folder
    Refused,  // it is there, or may be, and can't be opened: systemError says why
    NotAFile, // it opened as a device, a pipe or a socket, whose read may never end
};

struct [[nodiscard]] FileOpen : Outcome<OpenVerdict> {
    void* file = nullptr; // when Opened
};

struct DataFileOs {
    // Opens the file (a UTF-8 path) for reading its bytes, shared with every other
    // opener as msvcrt's fopen shares it; anything but a file on a disk is closed
    // again and told as NotAFile.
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

// Hands the bytes of an opened file to take(bytes, count) read by read, until the
// end or until take returns false. Returns the system's error code of a read that
// failed, else 0: a read error is never the end of the file.
template <typename Take> std::uint32_t ReadPieces(void* file, Take take) {
    char chunk[16 * 1024];
    for (;;) {
        std::size_t got = 0;
        if (const std::uint32_t error = g_dataFileOs.read(file, chunk, sizeof chunk, &got))
            return error;
        if (got == 0 || !take(chunk, got))
            return 0;
    }
}

// The first `most` bytes of a file into *bytes; false, and *bytes untouched, when
// it can't be opened or a read fails.
[[nodiscard]] inline bool ReadFileStart(const std::string& path, std::size_t most,
                                        std::string* bytes) {
    const OpenDataFile file(path);
    std::string read;
    if (!file.Opened() || ReadPieces(file.file, [&](const char* chunk, std::size_t got) {
                              read.append(chunk,
                                          got < most - read.size() ? got : most - read.size());
                              return read.size() < most;
                          }) != 0)
        return false;
    *bytes = std::move(read);
    return true;
}
