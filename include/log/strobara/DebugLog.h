#pragma once

#include "strobara/LogLevel.h"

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
