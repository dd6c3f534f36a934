#include "strobara/DebugLog.h"

#include "LogFileOs.h"
#include "LogStream.h"
#include "strobara/LogWords.h"

#include <cstring>
#include <ctime>

namespace {

DebugLog* Writer = nullptr;

// The prefix written before an entry's text, for instance "[DEBUG]: \t".
const char* LogLevelPrefix(LogLevel level) {
    switch (level) {
    case LogError:
        return LogErrorPrefix;
    case LogWarning:
        return LogWarningPrefix;
    case LogDebug:
        return LogDebugPrefix;
    default:
        return LogInfoPrefix;
    }
}

void WriteOut(LogFileStream& stream) {
    if (stream.file != nullptr && !stream.failed && stream.used > 0) {
        if (!g_logFileOs.write(stream.file, stream.buffer, stream.used))
            stream.failed = true; // a full disk: drop this entry and the rest, say nothing
        // The file was opened over the last load's log: none of it may show behind
        // this load's entries. Once cut there, every later write only extends the
        // file. Nothing more to do if the cut fails.
        if (!stream.cut)
            static_cast<void>(g_logFileOs.endHere(stream.file));
        stream.cut = true;
    }
    stream.used = 0;
}

void Copy(LogFileStream& stream, const char* bytes, std::size_t count) {
    while (count > 0) {
        if (stream.used == sizeof stream.buffer) {
            WriteOut(stream);
            if (stream.failed)
                return;
        }
        const std::size_t room = sizeof stream.buffer - stream.used;
        const std::size_t taken = count < room ? count : room;
        std::memcpy(stream.buffer + stream.used, bytes, taken);
        stream.used += taken;
        bytes += taken;
        count -= taken;
    }
}

// Appends the text as a text-mode stream writes it: each LF reaches the disk as
// CR LF.
void Put(LogFileStream& stream, const char* text, std::size_t length) {
    if (stream.file == nullptr || stream.failed)
        return;
    const char* const end = text + length;
    while (text != end) {
        const void* lineEnd = std::memchr(text, '\n', static_cast<std::size_t>(end - text));
        const char* stop = lineEnd != nullptr ? static_cast<const char*>(lineEnd) : end;
        Copy(stream, text, static_cast<std::size_t>(stop - text));
        if (stop == end)
            return;
        Copy(stream, "\r\n", 2);
        text = stop + 1;
    }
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
    LogStream.file = g_logFileOs.open(LogPath.c_str());
    LogStream.failed = false;
    LogStream.cut = false;
    LogStream.used = 0;

    std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    const char* date = local != nullptr ? std::asctime(local) : "\n";

    // The header waits in the buffer with the entries: until the first write-out
    // the last load's log stays whole. asctime ends the date with its own LF.
    Put(LogStream, LogTitleLine);
    Put(LogStream, "\n");
    Put(LogStream, date);
    Put(LogStream, "\n\n");
    return Writer;
}

void DebugLog::LogMessage(LogLevel level, const std::string& text) {
    LogFileStream& stream = LogStream;
    if (stream.file == nullptr || stream.failed)
        return;
    const char* prefix = LogLevelPrefix(level);
    // Room for the worst case, every character a LF: one pass straight into the
    // buffer. A long data file writes an entry for every line.
    if (2 + std::strlen(prefix) + 2 * text.size() <= sizeof stream.buffer - stream.used) {
        char* out = stream.buffer + stream.used;
        *out++ = '\r';
        *out++ = '\n';
        while (*prefix != '\0')
            *out++ = *prefix++;
        for (const char *c = text.data(), *end = c + text.size(); c != end; ++c) {
            if (*c == '\n')
                *out++ = '\r';
            *out++ = *c;
        }
        stream.used = static_cast<std::size_t>(out - stream.buffer);
        return;
    }
    Put(stream, "\n", 1);
    Put(stream, prefix);
    Put(stream, text.data(), text.size());
}

void FlushLog() {
    WriteOut(LogStream);
}

void CloseLog() {
    Close(LogStream);
    delete Writer;
    Writer = nullptr;
}
