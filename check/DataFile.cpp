/*
 * Works out whether a data file will load and how many model numbers it and the mods' lists give
 * together. FindDataFile reads the data file first and returns at its first refusal, so the search
 * for drop-ins runs only after that file was read to its end. ReadDropIns then hands what the
 * search met to ReadDropIn and gathers the results in the shared DataFileFindings, whose order of
 * sources the wording relies on. The summed total decides the verdict last.
 */
#include "DataFile.h"

#include "CheckerOs.h"
#include "strobara/DataFileOs.h"
#include "strobara/DataLine.h"
#include "strobara/DropIns.h"
#include "strobara/FolderOs.h"
#include "strobara/ListReader.h"
#include "strobara/PathNames.h"
#include "strobara/Text.h"

#include <string>
#include <vector>

namespace {

// The path made whole against the current folder.
std::string Absolute(const std::string& folder) {
    // A leading separator or a drive letter's colon counts as whole: on Windows, with the current
    // folder C:\Games, "mods" becomes C:\Games\mods, while "D:\mods" comes back unchanged.
    const bool whole = (!folder.empty() && (folder[0] == '/' || folder[0] == '\\')) ||
                       (folder.size() > 1 && folder[1] == ':');
    if (whole)
        return folder;
    const std::string current = g_folderOs.currentFolder();
    return folder.empty() ? current : current + g_folderOs.separator + folder;
}

// The drop-ins read with the data file, into its findings; how many were read.
std::uint64_t ReadDropIns(const StartingGame& game, const KnownGame& known, const std::string& own,
                          DataFileFindings* found) {
    std::uint64_t read = 0;
    for (const DropIn& dropIn : FindDropIns(own, game.folder, game.start, known)) {
        // As the log does: a few folders that can't be listed are named, the rest
        // counted.
        if (dropIn.kind == DropInKind::FolderNotListed) {
            // Every such folder is counted, but those past the limit are left out of dropIns;
            // WordsOf subtracts the same limit from the count to tell how many more there were.
            if (++found->unlisted <= UnlistedFoldersNamed)
                found->dropIns.push_back(ReadDropIn(game, dropIn));
            continue;
        }
        read += TakenForAList(dropIn.kind) ? 1 : 0;
        found->modLists = found->modLists || dropIn.kind == DropInKind::PassedOver ||
                          (dropIn.kind == DropInKind::File && InModloader(dropIn.shown));
        found->dropIns.push_back(ReadDropIn(game, dropIn));
        if (found->dropIns.back().models > 0)
            found->sources.push_back({dropIn.shown, found->dropIns.back().models});
    }
    return read;
}

// The lists at `path`, a list or a folder a mod's lists are in, that the module
// passes over: read for what the player listed there. A list's name and size, never
// a device; a folder's lists a few levels down, so many at most: a tree of the
// player's may be endless.
void ReadUnread(const StartingGame& game, const std::string& path, const std::string& shown,
                std::vector<DropInCheck::Unread>* unread) {
    constexpr std::size_t MostLists = 256;
    constexpr int Deepest = 8;
    struct Place {
        std::string path, shown;
        int depth;
    };
    // A stack in place of recursion: the folder pushed last is listed next. Clearing it, as for a
    // single file, keeps the loop below from running.
    std::vector<Place> waiting = {{path, shown, 0}};
    const PathFacts top = FactsOf(path.c_str());
    if (!top.exists)
        return;
    if (!top.folder) {
        waiting.clear();
        const std::string name = NameOf(path);
        if (IsDropInName(name) && DeviceNameOf(name).empty() && top.size <= LargestDropIn)
            unread->push_back(
                {shown, CheckList(path, shown, ListKind::DropIn, game.Vehicles()).tally});
    }
    while (!waiting.empty() && unread->size() < MostLists) {
        const Place at = waiting.back();
        waiting.pop_back();
        const Listing& listing = game.listings.Of(at.path);
        for (const FolderEntry& entry : listing.entries) {
            // A reparse point can lead back to a folder above it, so following one could go round
            // until a limit stops it.
            if (!DeviceNameOf(entry.name).empty() || entry.reparsePoint)
                continue;
            const std::string inside = JoinPath(at.path, entry.name);
            const std::string named = JoinPath(at.shown, WithControlsEscaped(entry.name));
            if (entry.folder) {
                // The top folder has depth 0, so lists in folders at depth 8 are still read, but
                // folders inside those are not entered.
                if (at.depth < Deepest)
                    waiting.push_back({inside, named, at.depth + 1});
            } else if (IsDropInName(entry.name) && entry.size <= LargestDropIn &&
                       unread->size() < MostLists) {
                // The count is tested again for each entry: with 250 lists found and 20 more in
                // this folder, 6 are taken.
                unread->push_back(
                    {named, CheckList(inside, named, ListKind::DropIn, game.Vehicles()).tally});
            }
        }
    }
}

} // namespace

DropInCheck ReadDropIn(const StartingGame& game, const DropIn& dropIn) {
    DropInCheck check;
    check.dropIn = dropIn;
    // What these hold goes to unread alone; models stays 0, so it never adds to the data file's
    // total.
    if (dropIn.kind == DropInKind::PassedOver || dropIn.kind == DropInKind::OutsideAMod)
        ReadUnread(game, dropIn.path, dropIn.shown, &check.unread);
    if (dropIn.kind != DropInKind::File)
        return check;
    if (dropIn.size > LargestDropIn) {
        check.tooLarge = true;
        return check;
    }
    check.list = CheckList(dropIn.path, dropIn.shown, ListKind::DropIn, game.Vehicles());
    check.skipped = DropInSkipped(check.list.open, check.list.read);
    // Numbers counted in a list that is skipped whole must not reach the total, though list itself
    // keeps them.
    check.models = check.skipped ? 0 : check.list.read.models;
    return check;
}

bool InModloader(const std::string& shown) {
    const std::string modloader = std::string("modloader") + g_folderOs.separator;
    // The separator is part of the prefix, so modloader2\x does not match, and the bare folder
    // name is too short to.
    return shown.size() > modloader.size() &&
           g_folderOs.compareNames(shown.substr(0, modloader.size()), modloader) == 0;
}

std::string WholeFolderOf(const std::string& path) {
    // With the system's separator throughout, as the search joins its paths.
    std::string whole = Absolute(FolderPartOf(path));
    for (char& c : whole)
        c = c == '/' ? g_folderOs.separator : c;
    return whole;
}

DataFileFindings FindDataFile(const StartingGame& game, const KnownGame& known,
                              const std::string& path, const std::string& shown) {
    DataFileFindings found;
    const std::string own = WholeFolderOf(path);
    found.data = CheckList(path, shown, ListKind::DataFile, game.Vehicles());
    const ListCheck& data = found.data;
    // Returns a copy of the findings as they stand, so a refusal after the search still carries
    // the sources and drop-ins that RefusalWords counts.
    const auto refuse = [&found](Refusal cause) {
        found.verdict = FileVerdict::Refused;
        found.refusal = cause;
        return found;
    };
    switch (data.open.verdict) {
    case OpenVerdict::Opened:
        break;
    case OpenVerdict::Missing: {
        const std::string folder = FolderPartOf(shown);
        found.missingFrom = folder.empty() ? own : folder;
        found.verdict = FileVerdict::NotThere;
        return found;
    }
    case OpenVerdict::Refused:
        return refuse(Refusal::CouldNotOpen);
    case OpenVerdict::NotAFile:
        return refuse(Refusal::NotAFile);
    }
    switch (data.read.verdict) {
    case ListVerdict::ReadFailed:
    case ListVerdict::TooLarge: // only a drop-in's read is limited
    case ListVerdict::Utf16:
        return refuse(Refusal::CouldNotRead);
    case ListVerdict::LineRefused:
        return refuse(data.read.utf16 ? Refusal::Utf16 : Refusal::LineRefused);
    case ListVerdict::Complete:
        break;
    }
    // Read after the data file, as the module reads them.
    if (data.read.models > 0)
        found.sources.push_back({shown, data.read.models});
    found.searched = true;
    found.dropInsRead = ReadDropIns(game, known, own, &found);
    for (const DropInCheck& dropIn : found.dropIns)
        found.models += dropIn.models;
    found.models += data.read.models;
    // Judged on the sum: a data file without numbers is accepted if a drop-in gives some, and a
    // total of exactly LongestTestedList still loads.
    if (found.models == 0)
        return refuse(Refusal::NoModelNumber);
    if (found.models > LongestTestedList)
        return refuse(Refusal::Untried);
    found.verdict = FileVerdict::Loads;
    return found;
}
