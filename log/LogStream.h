#pragma once

// The log's static objects, defined with the module's others in the one file that
// fixes their order.

#include <cstddef>
#include <string>

// The open log file and the entries not yet written to it, line ends already CR LF
// as a text-mode stream would write them.
struct LogFileStream {
    LogFileStream() = default;
    LogFileStream(const LogFileStream&) = delete;
    LogFileStream& operator=(const LogFileStream&) = delete;
    ~LogFileStream(); // writes out and closes what is still open

    void* file = nullptr; // null while closed, and when the open failed
    bool failed = false;  // a write failed: the rest of this load's entries are dropped
    bool cut = false;     // the last load's bytes behind the first write-out are gone
    std::size_t used = 0;
    char buffer[32 * 1024];
};

extern std::string LogPath;
extern LogFileStream LogStream;
