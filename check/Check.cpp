/*
 * Judges a Strobara data file together with the drop-in lists that go with it, or one drop-in
 * alone, and puts the result into report lines. FindDataFile gathers facts into a
 * DataFileFindings: the data file first, then the drop-ins, then the totals that decide the
 * verdict. WordsOf and RefusalWords turn those findings into text without reading a file again.
 * CheckDataFile and CheckDropInFile join the two halves, printing the words and returning the
 * verdict. A GameOf carries the game's folder, vehicles and settings through a check, so that each
 * list is judged against the same game.
 */
#include "Check.h"

#include "CheckerOs.h"
#include "GameFolder.h"
#include "GameStart.h"
#include "Ide.h"
#include "ListWords.h"
#include "Listings.h"
#include "Printable.h"
#include "VehicleEffect.h"
#include "strobara/BuiltInModels.h"
#include "strobara/DataFileOs.h"
#include "strobara/DataLine.h"
#include "strobara/DropIns.h"
#include "strobara/FolderOs.h"
#include "strobara/ListReader.h"
#include "strobara/Text.h"
#include "strobara/WithError.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

namespace {} // namespace

namespace {

// Adds an s for every count but 1, zero included, so the phrase must end in its noun: 2 and "more
// mod list" give "2 more mod lists".
std::string Plural(std::uint64_t count, const char* what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

// Why the module skips a drop-in whole, in the words of its warning; "" when it
// adds its models.
std::string DropInSkipReason(const ListCheck& check) {
    const std::string words = DropInSkipWords(check.open, check.read);
    // Words about a refused line stand on their own. The others are a predicate and get "it" as
    // their subject, since DropInWords puts them after "skip NAME whole: ".
    if (words.empty() || (check.open.verdict == OpenVerdict::Opened &&
                          check.read.verdict == ListVerdict::LineRefused))
        return words;
    return "it " + words;
}

// One drop-in as the module reads it: a file is read unless it is too large.
DropInCheck FindDropIn(const DropIn& dropIn, const VehicleNames* vehicles) {
    DropInCheck check;
    check.dropIn = dropIn;
    // The other kinds are settled by the path or the settings, so nothing is opened for them;
    // DropInWords tells them from the DropIn alone.
    if (dropIn.kind != DropInKind::File)
        return check;
    // A list of exactly LargestDropIn bytes is still read. The size comes from the DropIn, so
    // whoever fills one in by hand must set it.
    if (dropIn.size > LargestDropIn) {
        check.tooLarge = true;
        return check;
    }
    check.list = CheckList(dropIn.path, dropIn.shown, ListKind::DropIn, vehicles);
    check.skipped = DropInSkipReason(check.list);
    // A skipped list counts for nothing, even if numbers were read before the line that was
    // refused. The totals and the sources rely on this zero.
    check.models = check.skipped.empty() ? check.list.read.models : 0;
    return check;
}

// A drop-in's lines of the report.
std::string DropInWords(const DropInCheck& check) {
    const DropIn& dropIn = check.dropIn;
    const char* const name = dropIn.shown.c_str();
    std::string out;
    // Every kind but File returns from inside the switch, so the code after it may take check.list
    // and the other results of reading as meant. There is no default: a new kind without a case
    // would be reported as a file.
    switch (dropIn.kind) {
    case DropInKind::File:
        break;
    case DropInKind::FolderOfThatName:
        Appendf(&out, "Strobara will skip %s: it is a folder\n", name);
        return out;
    case DropInKind::PathTooLong:
        Appendf(&out, "Strobara will skip %s: the path is too long for Windows\n", name);
        return out;
    case DropInKind::FolderTooLong:
        Appendf(&out, "Strobara will not look inside %s: the path is too long for Windows\n", name);
        return out;
    case DropInKind::PathMayBeTooLong:
        Appendf(&out,
                "Strobara may skip %s: its path is so near Windows' limit that only the "
                "game's own path tells; a shorter path is safe\n",
                name);
        return out;
    case DropInKind::FolderMayBeTooLong:
        Appendf(&out,
                "Strobara may not look inside %s: its path is so near Windows' limit that "
                "only the game's own path tells; a shorter path is safe\n",
                name);
        return out;
    case DropInKind::FolderNotListed:
        Appendf(&out, "Strobara will not look inside %s: the folder can't be listed\n", name);
        return out;
    case DropInKind::SettingsWarning:
        Appendf(&out, "Mod Loader: warning: %s\n", dropIn.warning.c_str());
        return out;
    case DropInKind::DeviceName:
        Appendf(&out, "Strobara will skip %s: %s, so Strobara does not open it\n", name,
                DeviceNameReason(dropIn.shown).c_str());
        return out;
    case DropInKind::FolderDeviceName:
        Appendf(&out, "Strobara will not look inside %s: %s\n", name,
                DeviceNameReason(dropIn.shown).c_str());
        return out;
    case DropInKind::PassedOver:
        Appendf(&out, "Strobara will pass over %s: %s\n", name,
                PassedOverReason(dropIn.choice, dropIn.mod).c_str());
        return out;
    case DropInKind::OutsideAMod:
        Appendf(&out, "Strobara will pass over %s: %s\n", name, OutsideAModReason);
        return out;
    case DropInKind::ModLoaderAbsent:
        Appendf(&out,
                "Strobara will not read the lists under %s: Mod Loader is not installed "
                "(no modloader.asi in the game folder, nor in modloader)\n",
                name);
        return out;
    }
    if (check.tooLarge) {
        // The limit is spelled out in the text, so a change to LargestDropIn needs a change here
        // as well.
        Appendf(&out, "Strobara will skip %s: it is larger than 1 MiB\n", name);
        return out;
    }
    // Whether the list is skipped whole is told first, then its lines.
    if (!check.skipped.empty()) {
        Appendf(&out, "Strobara will skip %s whole: %s\n", name, check.skipped.c_str());
        out += WordsOf(check.list);
        return out;
    }
    out += WordsOf(check.list);
    Appendf(&out, "Strobara will add %s from %s\n",
            Plural(check.list.read.models, "model number").c_str(), name);
    return out;
}

// The path made whole against the current folder.
std::string Absolute(const std::string& folder) {
    // A leading slash of either sort, or a colon as the second character, marks a path as whole,
    // and it comes back unchanged. Otherwise "mods" becomes the current folder, a separator and
    // "mods"; an empty path becomes the current folder with no separator after it.
    const bool whole = (!folder.empty() && (folder[0] == '/' || folder[0] == '\\')) ||
                       (folder.size() > 1 && folder[1] == ':');
    if (whole)
        return folder;
    const std::string current = g_folderOs.currentFolder();
    return folder.empty() ? current : current + g_folderOs.separator + folder;
}

// The folder a file is in, whole.
std::string FolderOfFile(const char* path) {
    // FolderOf keeps the separator at the end. A bare "Strobara.dat" has no folder, and the empty
    // string then makes Absolute answer with the current folder.
    std::string own = FolderOf(path);
    if (!own.empty())
        own.pop_back(); // the separator
    return Absolute(own);
}

// The drop-ins read with the data file, into its findings; how many were read.
std::uint64_t FindDropIns(const std::string& own, GameOf& game, DataFileFindings* found) {
    std::uint64_t read = 0;
    const VehicleNames* const vehicles = game.Vehicles();
    // This call with five arguments is the module's own search, not this function again. It gets
    // the settings already held by the game, and the checker's folder lists.
    for (const DropIn& dropIn : FindDropIns(own, game.folder, AssumedGameStart(), &game.Settings(),
                                            CheckerFolderLists())) {
        // As the log does: a few folders that can't be listed are named, the rest
        // counted.
        if (dropIn.kind == DropInKind::FolderNotListed) {
            // The count goes on past the limit while the findings stop at it. With a limit of 3,
            // five such folders leave three findings and unlisted at 5, from which WordsOf tells
            // of 2 more.
            if (++found->unlisted <= UnlistedFoldersNamed)
                found->dropIns.push_back(FindDropIn(dropIn, vehicles));
            continue;
        }
        // Counted by kind, before the list is looked at, so one that is then skipped for its
        // contents is still in the count.
        read += IsRead(dropIn.kind) ? 1 : 0;
        // Once set, this stays set: one list under modloader is enough, whether it is used or
        // passed over.
        found->modLists = found->modLists || dropIn.kind == DropInKind::PassedOver ||
                          (dropIn.kind == DropInKind::File && InModloader(dropIn.shown));
        found->dropIns.push_back(FindDropIn(dropIn, vehicles));
        // Lists that add nothing are left out of the sources, so the closing line names just those
        // that contribute.
        if (found->dropIns.back().models > 0)
            found->sources.push_back({dropIn.shown, found->dropIns.back().models});
    }
    return read;
}

} // namespace

// The separator is part of the prefix, so "modloader2\a.strobara" does not match, and the size
// test leaves out the bare "modloader\" with nothing after it.
bool InModloader(const std::string& shown) {
    const std::string modloader = std::string("modloader") + g_folderOs.separator;
    return shown.size() > modloader.size() &&
           g_folderOs.compareNames(shown.substr(0, modloader.size()), modloader) == 0;
}

std::string WholeFolderOf(const char* path) {
    return FolderOfFile(path);
}

FileVerdict CheckDataFile(const char* path, std::FILE* out) {
    return CheckDataFile(path, path, out);
}

// Sources giving 5, 4, 3, 2 and 1 numbers make "15 model numbers: 5 from A, 4 from B, 3 from C, 3
// from 2 more mod lists". The unnamed rest can be called mod lists because the data file, when it
// has numbers, is put first and so is named. WordsOf calls this for a verdict of Loads, when there
// is at least one source.
std::string CountsBySource(const std::vector<ListSource>& sources) {
    std::uint64_t models = 0;
    for (const ListSource& list : sources)
        models += list.models;
    if (sources.size() == 1)
        return Plural(models, "model number") + " from " + sources[0].shown;
    // Thousands of lists are counted, not named.
    constexpr std::size_t Named = 3;
    std::string words = Plural(models, "model number") + ":";
    std::uint64_t rest = 0;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (i < Named)
            words += (i == 0 ? " " : ", ") + std::to_string(sources[i].models) + " from " +
                     sources[i].shown;
        else
            rest += sources[i].models;
    }
    if (sources.size() > Named)
        words += ", " + std::to_string(rest) + " from " +
                 Plural(sources.size() - Named, "more mod list");
    return words;
}

FileVerdict CheckDataFile(const char* path, const std::string& shown, std::FILE* out) {
    const DataFileFindings found = FindDataFile(path, shown);
    std::fputs(WordsOf(found).c_str(), out);
    return found.verdict;
}

// Builds a game for this one call; the overload below takes it by reference, so a caller can use
// the same one for more than one check.
DataFileFindings FindDataFile(const char* path, const std::string& shown) {
    GameOf game = GameAbove(FolderOfFile(path));
    return FindDataFile(path, shown, game);
}

DataFileFindings FindDataFile(const char* path, const std::string& shown, GameOf& game) {
    DataFileFindings found;
    const char* const name = shown.c_str();
    const std::string own = FolderOfFile(path);
    found.data = CheckList(path, shown, ListKind::DataFile, game.Vehicles());
    const ListCheck& data = found.data;
    // Returns a copy of the findings as they stand, so a refusal keeps what was gathered before it
    // and WordsOf can still report it.
    const auto refuse = [&found](Refusal cause) {
        found.verdict = FileVerdict::Refused;
        found.refusal = cause;
        return found;
    };
    switch (data.open.verdict) {
    case OpenVerdict::Opened:
        break;
    case OpenVerdict::Missing: {
        std::string folder = FolderOf(name);
        if (!folder.empty())
            folder.pop_back(); // the separator
        // The folder is named as the caller showed it, and whole when the shown name has none:
        // "game\Strobara.dat" gives "game", "Strobara.dat" the full current folder.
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
        // UTF-16 is told as the cause when the reader noticed it, rather than the line it made
        // unreadable.
        return refuse(data.read.utf16 ? Refusal::Utf16 : Refusal::LineRefused);
    case ListVerdict::Complete:
        break;
    }
    // Read after the data file, as the module reads them.
    if (data.read.models > 0)
        found.sources.push_back({shown, data.read.models});
    // Reached only with a data file read to its end; a refusal above leaves the drop-ins
    // unsearched and unreported.
    found.dropInsRead = FindDropIns(own, game, &found);
    for (const DropInCheck& dropIn : found.dropIns)
        found.models += dropIn.models;
    found.models += data.read.models;
    // The sum decides, not the data file alone: a data file without numbers still loads if a mod
    // list adds one.
    if (found.models == 0)
        return refuse(Refusal::NoModelNumber);
    // The limit too is for the sum. Exactly LongestTestedList numbers still load; one more gives
    // the verdict Refused, with a cause that WordsOf words more mildly.
    if (found.models > LongestTestedList) {
        return refuse(Refusal::Untried);
    }
    found.verdict = FileVerdict::Loads;
    return found;
}

std::string RefusalWords(const DataFileFindings& found) {
    const ListCheck& data = found.data;
    const std::string& name = data.file;
    // The data file is among the sources only if it gave numbers. Three sources are two mod lists
    // when it did and three when it did not. Only the Untried case uses this, and by then the
    // sources are filled.
    const std::uint64_t lists = found.sources.size() - (data.read.models > 0 ? 1 : 0);
    switch (found.refusal) {
    case Refusal::None:
        break;
    case Refusal::CouldNotOpen:
        return WithError(name + " could not be opened", data.open.systemError);
    case Refusal::NotAFile:
        return name + " " + NotAFileReason;
    case Refusal::CouldNotRead:
        return WithError("Could not read " + name, data.read.systemError);
    case Refusal::Utf16:
        return name + " " + Utf16Reason;
    case Refusal::LineRefused:
        return name + " line " + std::to_string(data.read.line) + ": " +
               RefusalReason(data.read.refusal);
    case Refusal::NoModelNumber:
        return name + " " + NoModelNumberReason +
               (found.dropInsRead > 0 ? ", nor does any mod list (.strobara file)" : "");
    case Refusal::Untried: {
        const std::string from =
            lists > 0 ? name + " and " + Plural(lists, "mod list") + " (.strobara)" : name;
        const std::string parts =
            lists > 0 ? " (" + std::to_string(data.read.models) + " from " + name + ", " +
                            std::to_string(found.models - data.read.models) + " from the mod lists)"
                      : "";
        return from + " " + (lists > 0 ? "list " : "lists ") +
               Plural(found.models, "model number") + " in all" + parts +
               ". Strobara keeps every one in the game's memory, 4 bytes each, and lists of more "
               "than " +
               std::to_string(LongestTestedList) + " have not been tried in the game";
    }
    }
    return "";
}

std::string WordsOf(const DataFileFindings& found) {
    std::string out = WordsOf(found.data);
    // Nothing was searched after a missing data file, so there are no drop-ins or totals to tell.
    if (found.verdict == FileVerdict::NotThere && found.data.open.verdict == OpenVerdict::Missing) {
        Appendf(&out, "There is no Strobara.dat in %s; Strobara would not load without it\n",
                found.missingFrom.c_str());
        return out;
    }
    for (const DropInCheck& dropIn : found.dropIns)
        out += DropInWords(dropIn);
    if (found.unlisted > UnlistedFoldersNamed)
        Appendf(&out,
                "Strobara will not look inside %s more under modloader: they can't be "
                "listed\n",
                Plural(found.unlisted - UnlistedFoldersNamed, "folder").c_str());
    // Untried has to be asked before the verdict Refused, which it also carries; the other way
    // round it would be told as "will not load".
    if (found.verdict == FileVerdict::Loads)
        Appendf(&out, "Strobara will load %s\n", CountsBySource(found.sources).c_str());
    else if (found.refusal == Refusal::Untried)
        Appendf(&out, "Strobara may not load: %s\n", RefusalWords(found).c_str());
    else if (found.verdict == FileVerdict::Refused)
        Appendf(&out, "Strobara will not load: %s\n", RefusalWords(found).c_str());
    return out;
}

FileVerdict CheckDropInFile(const char* path, std::FILE* out) {
    GameOf game = GameAbove(FolderOfFile(path));
    DropIn dropIn;
    dropIn.path = path;
    dropIn.shown = path;
    const PathFacts facts = FactsOf(path);
    // A folder is told as a folder even if its name is a device's. The device test looks at the
    // last part of the path, after the folder.
    if (facts.folder)
        dropIn.kind = DropInKind::FolderOfThatName;
    else if (!DeviceNameOf(std::string(path).substr(FolderOf(path).size())).empty())
        dropIn.kind = DropInKind::DeviceName;
    dropIn.size = facts.size;
    // In its place: a list in a mod Mod Loader does not use is never read.
    std::string whole = Absolute(path);
    // The prefix below is built with the system's separator, so a path typed with forward slashes
    // would not match it unless they were changed first.
    for (char& c : whole)
        c = c == '/' ? g_folderOs.separator : c;
    const std::string modloader =
        game.folder + g_folderOs.separator + "modloader" + g_folderOs.separator;
    if (dropIn.kind == DropInKind::File && whole.size() > modloader.size() &&
        g_folderOs.compareNames(whole.substr(0, modloader.size()), modloader) == 0) {
        // For "modloader\cars\data\a.strobara" this is "cars\data\a.strobara" and the mod is
        // "cars". With no slash left, the file lies directly in modloader and belongs to no mod.
        const std::string inside = whole.substr(modloader.size());
        const std::size_t slash = inside.find_first_of("/\\");
        const std::string mod = inside.substr(0, slash);
        if (slash == std::string::npos) {
            dropIn.kind = DropInKind::OutsideAMod;
        } else {
            const ModSelection& selection = *game.Settings().selection;
            // A name that switches the mod off settles the matter before the settings are asked.
            const ModChoice choice =
                SwitchedOffName(mod) ? ModChoice{ModVerdict::NameSkipped, ""} : selection.Mod(mod);
            if (choice.verdict != ModVerdict::On) {
                dropIn.kind = DropInKind::PassedOver;
                // DropInWords gives its reason from the choice and the mod's name, so both go
                // along with the kind.
                dropIn.choice = choice;
                dropIn.mod = mod;
            }
        }
    }
    const DropInCheck check = FindDropIn(dropIn, game.Vehicles());
    const std::uint64_t models = check.models;
    std::fputs(DropInWords(check).c_str(), out);
    // Loads means this list adds at least one number. One that is skipped, passed over or without
    // numbers is Refused, and the limit on the sum of all lists is not applied here.
    return models > 0 ? FileVerdict::Loads : FileVerdict::Refused;
}
