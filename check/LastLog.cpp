/*
 * Judges a game's last run by the log it left. The log is read through once in pieces, and only
 * its first and last bytes are kept, so a long log costs little memory. The head shows whether
 * Strobara wrote the file and gives the run's date; the tail shows how the run ended.
 */
#include "LastLog.h"

#include "CheckerOs.h"
#include "Printable.h"
#include "strobara/DataFileOs.h"
#include "strobara/LogWords.h"

#include <algorithm>

namespace {

// The first and the last bytes of a file, read as the data file is.
struct HeadAndTail {
    bool read = false;
    std::string head;
    std::string tail;
};

HeadAndTail ReadHeadAndTail(const std::string& path) {
    constexpr std::size_t Kept = 4096;
    HeadAndTail file;
    const OpenDataFile log(path);
    // A log that doesn't open, or a read that fails midway, leaves read false, whatever bytes were
    // already kept.
    file.read =
        log.Opened() && ReadPieces(log.file, [&](const char* bytes, std::size_t got) {
                            if (file.head.size() < Kept)
                                file.head.append(bytes, std::min(got, Kept - file.head.size()));
                            // Appended whole, then cut from the front: 4096 kept bytes and a piece
                            // of 1000 make 5096, and the oldest 1000 go.
                            file.tail.append(bytes, got);
                            if (file.tail.size() > Kept)
                                file.tail.erase(0, file.tail.size() - Kept);
                            return true;
                        }) == 0;
    return file;
}

// The line break makes the whole first line match, not just its start.
const std::string LogTitle = std::string(LogTitleLine) + "\r\n";
const std::string LoadedEntry = std::string("\r\n") + LogDebugPrefix + LoadedWords;
const std::string ErrorEntry = std::string("\r\n") + LogErrorPrefix;

[[nodiscard]] bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

std::string LogBeside(const std::string& dataPath) {
    return FolderOf(dataPath.c_str()) + "Strobara.log";
}

LogFindings FindLog(const std::string& logPath, const char* dataPath) {
    LogFindings found;
    const PathFacts log = FactsOf(logPath.c_str());
    if (!log.exists)
        return found;
    if (log.folder) {
        found.verdict = LogVerdict::Folder;
        return found;
    }
    const HeadAndTail bytes = ReadHeadAndTail(logPath);
    if (!bytes.read) {
        found.verdict = LogVerdict::Unreadable;
        return found;
    }
    const std::string& title = LogTitle;
    // A log shorter than the title, even an empty one, differs here too, so the substr below
    // starts within the head.
    if (bytes.head.compare(0, title.size(), title) != 0) {
        found.verdict = LogVerdict::NotStrobaras;
        return found;
    }
    // With a 20-byte title and the next line break at 39, the date is the 19 bytes between; with
    // no break it stays empty.
    const std::size_t dateEnd = bytes.head.find("\r\n", title.size());
    found.date = Printable(
        bytes.head.substr(title.size(), dateEnd == std::string::npos ? 0 : dateEnd - title.size()));
    // Every run that writes a log ends it with the success entry or an error entry.
    const std::size_t lastEntry = bytes.tail.rfind("\r\n[");
    const std::string last = lastEntry == std::string::npos ? "" : bytes.tail.substr(lastEntry);
    // The success entry must be the very last bytes: anything after it rules out Loaded.
    if (EndsWith(bytes.tail, LoadedEntry)) {
        found.verdict = LogVerdict::Loaded;
    } else if (last.compare(0, ErrorEntry.size(), ErrorEntry) == 0) {
        found.verdict = LogVerdict::Error;
        found.error = Printable(last.substr(ErrorEntry.size()), last.size());
    } else {
        found.verdict = LogVerdict::CutShort;
    }
    const PathFacts data = FactsOf(dataPath);
    // Equal times don't count as newer, nor does a missing data file.
    found.dataNewer = data.exists && data.modified > log.modified;
    return found;
}
