#include "strobara/DebugLog.h"

#include "strobara/LogFileOs.h"

#include <cstring>
#include <ctime>

namespace {

DebugLog* Writer = nullptr;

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

void WriteOut(LogFileStream& stream) {
    if (stream.file != nullptr && !stream.failed && stream.used > 0 &&
        !g_logFileOs.write(stream.file, stream.buffer, stream.used))
        stream.failed = true; // a full disk: drop this entry and the rest, say nothing
    stream.used = 0;
}

// Appends the text as a text-mode stream writes it: each LF reaches the disk as
// CR LF.
void Put(LogFileStream& stream, const char* text, std::size_t length) {
    if (stream.file == nullptr || stream.failed)
        return;
    char* buffer = stream.buffer;
    std::size_t used = stream.used;
    for (const char* end = text + length; text != end; ++text) {
        if (sizeof stream.buffer - used < 2) {
            stream.used = used;
            WriteOut(stream);
            if (stream.failed)
                return;
            used = 0;
        }
        if (*text == '\n')
            buffer[used++] = '\r';
        buffer[used++] = *text;
    }
    stream.used = used;
}

void Put(LogFileStream& stream, const char* text) {
    Put(stream, text, std::strlen(text));
}

void Close(LogFileStream& stream) {
    if (stream.file == nullptr)
        return;
    WriteOut(stream);
    g_logFileOs.close(stream.file);
    stream.file = nullptr;
}

} // namespace

LogFileStream::~LogFileStream() {
    Close(*this);
}

DebugLog* DebugLog::GetInstance() {
    if (Writer != nullptr)
        return Writer;

    // The writer exists before the open, so a failed open is not retried this load.
    Writer = new DebugLog;

    // A failed open leaves no file: the header and every entry are dropped
    // without a word.
    LogStream.file = g_logFileOs.create(LogPath.c_str());
    LogStream.failed = false;
    LogStream.used = 0;

    std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    const char* date = local != nullptr ? std::asctime(local) : "\n";

    // The header goes to the disk at once; asctime ends the date with its own LF.
    Put(LogStream, TitleLine);
    Put(LogStream, "\n");
    Put(LogStream, date);
    Put(LogStream, "\n\n");
    WriteOut(LogStream);
    return Writer;
}

void DebugLog::LogMessage(LogLevel level, const std::string& text) {
    Put(LogStream, "\n", 1);
    Put(LogStream, LogLevelPrefix(level));
    Put(LogStream, text.data(), text.size());
}

void FlushLog() {
    WriteOut(LogStream);
}

void CloseLog() {
    Close(LogStream);
    delete Writer;
    Writer = nullptr;
}
