#pragma once

#include "strobara/LogLevel.h"

#include <cstddef>
#include <string>

// The debug log ".\Strobara.log". The file is opened (or created) and its header
// buffered only when the first entry of a load asks for the writer; the last
// load's log gives way at the first write-out.
class DebugLog {
  public:
    // Never null. Fetch it anew for every entry: CloseLog deletes it.
    static DebugLog* GetInstance();

    // Buffered: the entry reaches the disk when the buffer fills, at FlushLog or
    // when the log closes.
    void LogMessage(LogLevel level, const std::string& text);
};

// Writes out the buffered entries, so that a game that crashes or is killed later
// still leaves them on disk.
void FlushLog();

// Closes the file and drops the writer; a later entry starts a new file.
void CloseLog();

// The open log file and the entries not yet written to it, line ends already CR LF
// as a text-mode stream would write them.
struct LogFileStream {
    LogFileStream() = default;
    LogFileStream(const LogFileStream&) = delete;
    LogFileStream& operator=(const LogFileStream&) = delete;
    ~LogFileStream(); // writes out and closes what is still open

    void* file = nullptr; // null while closed, and when the open failed
    bool failed = false;  // a write failed: the rest of this load's entries are dropped
    std::size_t used = 0;
    char buffer[32 * 1024];
};

extern std::string LogPath;
extern LogFileStream LogStream;
