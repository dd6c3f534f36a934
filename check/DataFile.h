#pragma once

// What Strobara will do with a data file and the mods' lists it reads with it,
// found line by line with the module's own reader, line rules, number conversion
// and search, so that the verdict is the module's. Facts only: DataFileWords.h
// words them.

#include "FileVerdict.h"
#include "ListCheck.h"
#include "StartingGame.h"
#include "strobara/DropIns.h"

#include <cstdint>
#include <string>
#include <vector>

// A list whose models are added, as the report names it, and how many.
struct ListSource {
    std::string shown;
    std::uint64_t models = 0;
};

// A mod list read with the data file, or passed over, as the module meets it.
struct DropInCheck {
    DropIn dropIn;
    bool tooLarge = false; // a file larger than the module reads
    ListCheck list;        // its lines, when it is read
    bool skipped = false;  // the module skips it whole (its open and read say why)
    std::uint64_t models = 0;
    // Of a list passed over, or outside any mod (or of the lists in a folder passed
    // over): what the player listed there, which Strobara does not read.
    struct Unread {
        std::string shown;
        ListTally tally;
    };
    std::vector<Unread> unread;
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
    bool searched = false;            // the mods' lists were looked for (the file read whole)
    ListCheck data;                   // the data file's own lines
    std::string missingFrom;          // NotThere: the folder it is missing from
    std::vector<DropInCheck> dropIns; // in the order the module reads them
    std::uint64_t unlisted = 0;       // folders under modloader that can't be listed
};

// Whether a path, as the report names it (relative to the game folder), lies
// under modloader.
[[nodiscard]] bool InModloader(const std::string& shown);

// The folder a file is in, whole (against the current folder).
std::string WholeFolderOf(const std::string& path);

// What the module makes of the data file at `path`, named `shown`, and of the
// drop-ins it reads with it in that game, as the search is given the game
// (`known`: the loaders as they are, or as if one loaded the copy). May throw
// std::bad_alloc.
[[nodiscard]] DataFileFindings FindDataFile(const StartingGame& game, const KnownGame& known,
                                            const std::string& path, const std::string& shown);

// One drop-in as the module reads it: a file is read unless it is too large.
[[nodiscard]] DropInCheck ReadDropIn(const StartingGame& game, const DropIn& dropIn);
