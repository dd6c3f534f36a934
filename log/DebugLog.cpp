#include "strobara/DebugLog.h"

#include "strobara/LifecycleTrace.h"

#include <ctime>

namespace {

DebugLog* Writer = nullptr;

// The C runtime's default of 512 bytes would write to the disk every 18 entries of
// a long data file; entries reach the disk at close either way.
char StreamBuffer[64 * 1024];

const char TitleLine[] = "------------------TALMIR Debugging------------------";

// The prefix written before an entry's text, for instance "[DEBUG]: \t".
const char* LogLevelPrefix(LogLevel level) {
    switch (level) {
    case LogError:
        return "[ERROR]: \t";
    case LogWarning:
        return "[WARNING]: \t";
    case LogDebug:
        return "[DEBUG]: \t";
    default:
        return "[INFO]: \t";
    }
}

} // namespace

DebugLog* DebugLog::GetInstance() {
    if (Writer != nullptr)
        return Writer;

    // The writer exists before the open, so a failed open is not retried this load.
    Writer = new DebugLog;

    // Text mode: each line feed reaches the disk as CR LF. A failed open leaves the
    // stream failed and every write below is dropped without a word.
    LogStream.rdbuf()->pubsetbuf(StreamBuffer, sizeof StreamBuffer);
    LogStream.open(LogPath, std::ios::out | std::ios::trunc);

    std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    const char* date = local != nullptr ? std::asctime(local) : "\n";

    LogStream << TitleLine << '\n';
    LogStream.flush();
    LogStream << date << '\n';
    LogStream.flush();
    LogStream << '\n';
    LogStream.flush();
    return Writer;
}

void DebugLog::LogMessage(LogLevel level, const std::string& text) {
    LogStream << '\n' << LogLevelPrefix(level) << text;
}

void CloseLog() {
    STROBARA_TRACE("CloseLog");
    if (LogStream.is_open())
        LogStream.close();
    delete Writer;
    Writer = nullptr;
}
