// The words of what a log's last entry tells.

#include "LastLog.h"

// Prints one line for the verdict, or nothing for None. Cases that return have no run to date;
// those that break go on to the check of the data file's age.
void PrintLog(const LogFindings& log, const std::string& shownLog, const std::string& shownData,
              std::FILE* out) {
    // Both pointers borrow from the caller's strings, which outlive the call.
    const char* const name = shownLog.c_str();
    const char* const date = log.date.c_str();
    switch (log.verdict) {
    case LogVerdict::None:
        return;
    case LogVerdict::Folder:
        std::fprintf(out, "%s is a folder: Strobara can't write its log there; remove it\n", name);
        return;
    case LogVerdict::Unreadable:
        std::fprintf(out, "%s: cannot be read\n", name);
        return;
    case LogVerdict::NotStrobaras:
        std::fprintf(out, "%s: not a log Strobara wrote\n", name);
        return;
    case LogVerdict::Loaded:
        std::fprintf(out, "%s: the run of %s loaded Strobara\n", name, date);
        break;
    case LogVerdict::Error:
        std::fprintf(out, "%s: the run of %s ended with [ERROR]: %s\n", name, date,
                     log.error.c_str());
        break;
    // Also reached when the log holds its title and no entry, so the words offer causes as
    // possibilities.
    case LogVerdict::CutShort:
        std::fprintf(out,
                     "%s: the run of %s left the log in the middle of an entry: the disk may be "
                     "full, or the game stopped while Strobara loaded\n",
                     name, date);
        break;
    }
    // Added to the verdict's line, not in place of it: a run that loaded Strobara says nothing of
    // a data file changed since.
    if (log.dataNewer)
        std::fprintf(out,
                     "%s is newer than %s: the game has not run Strobara since the data file "
                     "changed\n",
                     shownData.c_str(), name);
}
