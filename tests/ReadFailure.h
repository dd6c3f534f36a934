#pragma once

// g_dataFileOs.read over the real one, failing as a failing disk does once
// `failAt` bytes were read: for the tests that read real files. Install it under a
// SeamGuard<DataFileOs>; InstallFor fails only the reads of the file whose path
// holds a given part, from its open on. `failures` reads fail, then the disk reads
// again (-1: it never does).

#include "strobara/DataFileOs.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

struct ReadFailure {
    static inline std::uint32_t (*realRead)(void*, char*, std::size_t, std::size_t*) = nullptr;
    static inline std::size_t failAt = 0;
    static inline std::size_t readSoFar = 0;
    static inline std::uint32_t error = 0;
    static inline int failuresLeft = -1;
    static inline FileOpen (*realOpen)(const char*) = nullptr;
    static inline void (*realClose)(void*) = nullptr;
    // The file whose reads fail (the others read as written); "" for every file.
    static inline std::string pathPart;
    static inline void* file = nullptr;

    static void Install(std::size_t at, std::uint32_t failure, int failures = -1) {
        if (g_dataFileOs.read != Read)
            realRead = g_dataFileOs.read;
        g_dataFileOs.read = Read;
        failAt = at;
        error = failure;
        failuresLeft = failures;
        readSoFar = 0;
        pathPart.clear();
        file = nullptr;
    }

    static void InstallFor(const std::string& part, std::size_t at, std::uint32_t failure,
                           int failures = -1) {
        Install(at, failure, failures);
        if (g_dataFileOs.open != Open) {
            realOpen = g_dataFileOs.open;
            realClose = g_dataFileOs.close;
        }
        g_dataFileOs.open = Open;
        g_dataFileOs.close = Close;
        pathPart = part;
    }

    // A handle closed may come back for the next file opened.
    static void Close(void* opened) {
        if (opened == file)
            file = nullptr;
        realClose(opened);
    }

    static FileOpen Open(const char* path) {
        const FileOpen opened = realOpen(path);
        if (std::string(path).find(pathPart) != std::string::npos) {
            file = opened.file;
            readSoFar = 0;
        }
        return opened;
    }

    static std::uint32_t Read(void* opened, char* bytes, std::size_t size, std::size_t* got) {
        if (!pathPart.empty() && (file == nullptr || opened != file))
            return realRead(opened, bytes, size, got);
        if (readSoFar >= failAt && failuresLeft != 0) {
            if (failuresLeft > 0)
                --failuresLeft;
            *got = 0;
            return error;
        }
        const std::size_t room = failuresLeft == 0 ? size : std::min(size, failAt - readSoFar);
        const std::uint32_t failed = realRead(opened, bytes, room, got);
        readSoFar += *got;
        return failed;
    }
};
