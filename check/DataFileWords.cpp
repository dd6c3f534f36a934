/*
 * Turns findings already made into the report's lines, opening no file itself. WordsOf puts the
 * data file's lines first, then DropInWords for each drop-in, then a closing verdict, which takes
 * its text from CountsBySource or RefusalWords. DropInWords in turn joins a list's own lines with
 * the sentence from DropInVerdictWords, and UnreadReason supplies the why. The wording leans on
 * how FindDataFile fills the findings: the data file comes first in sources, and only when it has
 * model numbers.
 */
#include "DataFileWords.h"

#include "ListWords.h"
#include "Printable.h"
#include "strobara/DataLine.h"
#include "strobara/DropIns.h"
#include "strobara/FolderOs.h"
#include "strobara/ListReader.h"
#include "strobara/WithError.h"

#include <string>

namespace {

// Why the module skips a drop-in whole, in the words of its warning.
std::string DropInSkipReason(const ListCheck& check) {
    // The words for a refused line stand as a clause of their own; for other causes they lack a
    // subject, so "it" goes before them.
    const std::string words = DropInSkipWords(check.open, check.read);
    if (check.open.verdict == OpenVerdict::Opened && check.read.verdict == ListVerdict::LineRefused)
        return words;
    return "it " + words;
}

} // namespace

// For kinds other than the two tested here the reason comes from list, which ReadDropIn fills only
// for a file it checked; so ask this of such a drop-in only when skipped is set.
std::string UnreadReason(const DropInCheck& check) {
    if (check.dropIn.kind == DropInKind::PassedOver)
        return PassedOverReason(check.dropIn.choice, check.dropIn.mod);
    // A mod unzipped into modloader itself: its files want a folder of their own.
    if (check.dropIn.kind == DropInKind::OutsideAMod)
        return std::string(OutsideAModReason) + "; move it, with its mod's files, into a folder " +
               "of their own: modloader" + g_folderOs.separator + "<the mod's name>" +
               g_folderOs.separator;
    return DropInSkipReason(check.list);
}

// Adds a bare "s" to the end, so the last word of what must form its plural that way: 0 gives "0
// folders", 1 gives "1 folder".
std::string Plural(std::uint64_t count, const char* what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

std::string DropInVerdictWords(const DropInCheck& check) {
    const DropIn& dropIn = check.dropIn;
    const char* const name = dropIn.shown.c_str();
    std::string out;
    // Each kind but File returns from its own case, so the code after the switch can count on a
    // file that ReadDropIn looked at.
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
        Appendf(&out, "Mod Loader: warning: %s\n", SettingsWarningWords(dropIn.warning).c_str());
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
    case DropInKind::OutsideAMod:
        Appendf(&out, "Strobara will pass over %s: %s\n", name, UnreadReason(check).c_str());
        return out;
    case DropInKind::ModLoaderAbsent:
        Appendf(&out,
                "Strobara will not read the lists under %s: Mod Loader is not installed "
                "(no modloader.asi in the game folder, nor in modloader)\n",
                name);
        return out;
    case DropInKind::NotSearched:
        Appendf(&out, "Strobara will not read %s: %s\n", name, NotSearchedReason);
        return out;
    }
    // Size goes first: a file too large was never read, so skipped is false and its count 0, and
    // the last branch would report 0 model numbers added.
    if (check.tooLarge)
        Appendf(&out, "Strobara will skip %s: it is larger than 1 MiB\n", name);
    else if (check.skipped)
        Appendf(&out, "Strobara will skip %s whole: %s\n", name, UnreadReason(check).c_str());
    else
        Appendf(&out, "Strobara will add %s from %s\n",
                Plural(check.list.read.models, "model number").c_str(), name);
    return out;
}

std::string DropInWords(const DropInCheck& check) {
    const std::string verdict = DropInVerdictWords(check);
    if (check.dropIn.kind != DropInKind::File || check.tooLarge)
        return verdict;
    // Whether the list is skipped whole is told first, then its lines.
    if (check.skipped)
        return verdict + WordsOf(check.list);
    return WordsOf(check.list) + verdict;
}

// Sources with 4, 1, 2, 5 and 3 numbers give "15 model numbers:", the first three by name, then "8
// from 2 more mod lists". An empty vector never comes from WordsOf, since a file that loads has at
// least one source.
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
    // Those counted here are mod lists for sure, as the data file can only be the first source.
    if (sources.size() > Named)
        words += ", " + std::to_string(rest) + " from " +
                 Plural(sources.size() - Named, "more mod list");
    return words;
}

std::string RefusalWords(const DataFileFindings& found) {
    const ListCheck& data = found.data;
    const std::string& name = data.file;
    // The data file has an entry in sources just when it gave numbers, so it is taken off to leave
    // the mod lists. Only the Untried case uses this, once the search has filled sources.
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
        // The total is the data file's count plus the drop-ins', so subtraction gives the lists'
        // share: of 900 in all with 300 in the file, 600 are from the mod lists. Without lists the
        // parts are left out and the verb turns singular.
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
    if (found.verdict == FileVerdict::NotThere && found.data.open.verdict == OpenVerdict::Missing) {
        Appendf(&out, "There is no Strobara.dat in %s; Strobara would not load without it\n",
                found.missingFrom.c_str());
        return out;
    }
    for (const DropInCheck& dropIn : found.dropIns)
        out += DropInWords(dropIn);
    // The first UnlistedFoldersNamed already have their own lines from dropIns; the test also
    // keeps the unsigned subtraction from wrapping.
    if (found.unlisted > UnlistedFoldersNamed)
        Appendf(&out,
                "Strobara will not look inside %s more under modloader: they can't be "
                "listed\n",
                Plural(found.unlisted - UnlistedFoldersNamed, "folder").c_str());
    // Untried also has the verdict Refused, so it must be tested before that one, or the report
    // would say "will not load" where it can only say "may not".
    if (found.verdict == FileVerdict::Loads)
        Appendf(&out, "Strobara will load %s\n", CountsBySource(found.sources).c_str());
    else if (found.refusal == Refusal::Untried)
        Appendf(&out, "Strobara may not load: %s\n", RefusalWords(found).c_str());
    else if (found.verdict == FileVerdict::Refused)
        Appendf(&out, "Strobara will not load: %s\n", RefusalWords(found).c_str());
    return out;
}
