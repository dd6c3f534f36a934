#pragma once

#include "strobara/LogLevel.h"

#include <fstream>
#include <string>

// The debug log ".\Strobara.log". The file is created (or truncated) and gets its
// header only when the first entry of a load asks for the writer.
class DebugLog {
  public:
    // Never null. Fetch it anew for every entry: CloseLog deletes it.
    static DebugLog* GetInstance();

    // Buffered: the entry reaches the disk when the buffer fills or the log closes.
    void LogMessage(LogLevel level, const std::string& text);
};

// Closes the file and drops the writer; a later entry starts a new file.
void CloseLog();

extern std::string LogPath;
extern std::ofstream LogStream;
