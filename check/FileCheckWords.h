#pragma once

// The words of the checks a player asks for of one file, and of the checker's own
// run (its window, its saved report): found by FileCheck.cpp and SavedReport.cpp,
// told here. They read nothing and decide nothing.

#include "DataFile.h"
#include "Install.h"
#include "LastLog.h"
#include "SavedReport.h"

#include <cstdio>
#include <string>
#include <vector>

// A file the player named that is not there, and what lies there instead.
struct MissingFile {
    std::string name;
    std::string folder; // as the player gave it ("" for the current folder's whole path)
    std::vector<NearMiss> nearMisses;
    std::string nearMissFolder; // as the near misses are named
};
void PrintMissing(const MissingFile& missing, std::FILE* out);

// What a file's first bytes show it to be, when it is no list of numbers at all.
enum class Content { Text, Program, Binary };
// `dataName`: it is called Strobara.dat.
[[nodiscard]] std::string ContentWords(const std::string& path, Content content);
// A list given by another name than Strobara.dat, read as if it had that name.
[[nodiscard]] std::string NotNamedStrobaraDatWords(const std::string& path);

// The install's answer for a data file given alone: the copy beside it, and what
// that copy reads; without a copy, what one would read there.
struct DataFileAnswer {
    std::string shown;
    DataFileFindings read;
    const CopyFinding* copy = nullptr; // the copy whose data file it is, if any
    // The copy whose loader reads another file in its place (Ultimate ASI Loader's
    // update folder), if any: this one is never read.
    const CopyFinding* standsIn = nullptr;
    bool tellCopy = false;     // the copy's line comes first: it does not work so
    bool works = false;        // the copy works with it in the game as it starts
    bool named = true;         // it is called Strobara.dat
    bool noCopyBeside = false; // in a game, no copy beside it: nothing reads it
    std::string preamble;      // what its name and content tell, after the answer
    LogFindings log;           // the log beside it
    std::string shownLog;
};
void PrintDataFileAnswer(const InstallFindings& install, const DataFileAnswer& answer,
                         std::FILE* out);

// A mod's list as the install meets it, and its lines that need a look: the
// answer first and last.
void PrintListAnswer(const DropInCheck& check, const std::vector<ListedLook>& looks,
                     std::FILE* out);

// The line that no game was found above the folder the checker runs in.
[[nodiscard]] std::string NoGameWords();

// What became of the report to save, in a line after it; "" for none (a file asked
// for at a prompt, and written).
[[nodiscard]] std::string SaveWords(const SaveOutcome& outcome, bool ownWindow);

// How the checker is used.
void PrintUsage(std::FILE* out);
void PrintVersion(const char* version, std::FILE* out);
// Why a check stopped before its end.
enum class Stop { OutOfMemory, Unexpected };
void PrintStopped(Stop why, std::FILE* out);

// Ends a report that Explorer opened a console for: the window waits for Enter.
void HoldTheWindow(std::FILE* out, std::FILE* in);
