#pragma once

// What the Strobara.log beside a data file tells of the game's last run: whether
// it loaded Strobara, its error, or a log cut short. Found from the disk first,
// worded apart.

#include <cstdio>
#include <string>

enum class LogVerdict { None, Folder, Unreadable, NotStrobaras, Loaded, Error, CutShort };

struct LogFindings {
    LogVerdict verdict = LogVerdict::None;
    std::string date;       // the run's, as the log's title gives it
    std::string error;      // the [ERROR] entry it ended with, printable
    bool dataNewer = false; // the data file changed after the log was written
};

// The log at a place of its own (a loader may redirect the data file and not it).
[[nodiscard]] LogFindings FindLog(const std::string& logPath, const char* dataPath);
void PrintLog(const LogFindings& log, const std::string& shownLog, const std::string& shownData,
              std::FILE* out);

// The log beside a data file (either path as the check names it).
[[nodiscard]] std::string LogBeside(const std::string& dataPath);
