#pragma once

// What the Strobara.log beside a data file tells of the game's last run: whether
// it loaded Strobara, its error, or a log cut short.

#include <cstdio>
#include <string>

// The report on the log beside the data file, if there is one.
void ReportLog(const char* dataPath, std::FILE* out);
// The same, naming the files after `shownData`, the data file's name in the report.
void ReportLog(const char* dataPath, const std::string& shownData, std::FILE* out);
// The log at a place of its own (a loader may redirect the data file and not it).
void ReportLog(const std::string& logPath, const std::string& shownLog, const char* dataPath,
               const std::string& shownData, std::FILE* out);
