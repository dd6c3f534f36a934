#pragma once

// What Strobara will do with a data file, told line by line with the module's own
// reader, line rules, number conversion and reasons, so that the verdict is the
// module's.

#include "GameFolder.h"
#include "ListWords.h"
#include "strobara/DropIns.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The checker's exit codes.
enum class FileVerdict {
    Loads = 0,    // the module loads the file
    Refused = 1,  // the module refuses it, or may not be able to hold its list
    NotThere = 2, // there is no such file: the module would not load without it
};

// The longest list a test shows loading in the game (e2e: the longest tested
// list). Every entry is kept in the game's memory, 4 bytes each: beyond this the
// checker promises nothing.
constexpr std::uint64_t LongestTestedList = 1u << 20;

// A list whose models are added, as the report names it, and how many.
struct ListSource {
    std::string shown;
    std::uint64_t models = 0;
};

// What the module makes of a data file and the lists it reads with it: the
// verdict, where its numbers come from, and the report's lines on them.
// A mod list read with the data file, or passed over, as the module meets it.
struct DropInCheck {
    DropIn dropIn;
    bool tooLarge = false; // a file larger than the module reads
    ListCheck list;        // its lines, when it is read
    std::string skipped;   // why the module skips it whole; "" when it adds its models
    std::uint64_t models = 0;
};

// Why the module refuses a data file.
enum class Refusal {
    None,
    CouldNotOpen,
    NotAFile, // a folder, a device, a pipe
    CouldNotRead,
    Utf16,         // saved as UTF-16
    LineRefused,   // a line the module refuses
    NoModelNumber, // nor any mod list
    Untried,       // more numbers than any list tried in the game
};

struct DataFileFindings {
    FileVerdict verdict = FileVerdict::NotThere;
    std::uint64_t models = 0;
    std::vector<ListSource> sources;  // the data file first, then the mods' lists
    Refusal refusal = Refusal::None;  // why it refuses, for Refused
    std::uint64_t dropInsRead = 0;    // the mod lists the module opened
    bool modLists = false;            // a mod's list was read or passed over
    ListCheck data;                   // the data file's own lines
    std::string missingFrom;          // NotThere: the folder it is missing from
    std::vector<DropInCheck> dropIns; // in the order the module reads them
    std::uint64_t unlisted = 0;       // folders under modloader that can't be listed
};

// The report's lines of the findings: the data file's lines, the drop-ins', then
// the verdict. Reads nothing.
[[nodiscard]] std::string WordsOf(const DataFileFindings& found);
// Why the module refuses the data file, in the words of its log.
[[nodiscard]] std::string RefusalWords(const DataFileFindings& found);
// Why the module refuses the data file, in the words of its log.
[[nodiscard]] std::string RefusalWords(const DataFileFindings& found);

// Whether a path, as the report names it (relative to the game folder), lies
// under modloader.
[[nodiscard]] bool InModloader(const std::string& shown);

// The folder a file is in, whole (against the current folder).
std::string WholeFolderOf(const char* path);

// "5 model numbers: 4 from Strobara.dat, 1 from modloader\Cop\cop.strobara"; a
// few lists named, the rest counted.
std::string CountsBySource(const std::vector<ListSource>& sources);

// Finds what the module makes of the data file, named `shown`, and of the drop-ins:
// in the game above it, or in `game`, which the check has read already. May throw
// std::bad_alloc.
[[nodiscard]] DataFileFindings FindDataFile(const char* path, const std::string& shown);
[[nodiscard]] DataFileFindings FindDataFile(const char* path, const std::string& shown,
                                            GameOf& game);

// Checks the data file and then the drop-ins Strobara would read with it (beside
// it, and under the modloader folder of the game folder above it), writing the
// report to out. May throw std::bad_alloc.
[[nodiscard]] FileVerdict CheckDataFile(const char* path, std::FILE* out);
// The same, naming the file as `shown` in the report.
[[nodiscard]] FileVerdict CheckDataFile(const char* path, const std::string& shown, std::FILE* out);

// Checks one drop-in (a *.strobara file) as Strobara reads it: Loads when its
// models would be added, Refused when it would be skipped whole.
[[nodiscard]] FileVerdict CheckDropInFile(const char* path, std::FILE* out);
