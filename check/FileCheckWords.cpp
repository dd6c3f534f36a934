/*
 * Turns what the checks found into the sentences the player reads, either returned as strings or
 * written to the stream given. PrintDataFileAnswer takes its headline from DataFileVerdictLine,
 * prints the file's lines and log under it and closes with the headline again where it would
 * otherwise be lost; PrintListAnswer frames a mod's list in a similar way. Line breaks need care:
 * NotNamedStrobaraDatWords, NoGameWords and the non-empty answers of ContentWords bring their own,
 * while DataFileVerdictLine and SaveWords leave the break to the caller.
 */
#include "FileCheckWords.h"

#include "CheckerOs.h"
#include "DataFileWords.h"
#include "ListWords.h"
#include "ListedWords.h"

void PrintMissing(const MissingFile& missing, std::FILE* out) {
    std::fprintf(out, "There is no %s in %s\n", missing.name.c_str(), missing.folder.c_str());
    PrintNearMisses(missing.nearMisses, missing.nearMissFolder, out);
}

std::string ContentWords(const std::string& path, Content content) {
    switch (content) {
    case Content::Text:
        return "";
    case Content::Program:
        return path +
               " is a program, not a list of model numbers: give strobara-check the "
               "Strobara.dat beside Strobara.asi, or run it in the game folder without a file\n";
    case Content::Binary:
        return path +
               " is not a text file: Strobara.dat and the mod lists (.strobara files) are plain "
               "text, one model number a line\n";
    }
    // Reached only by a value outside the enumerators; it is treated like Text and says nothing.
    return "";
}

std::string NotNamedStrobaraDatWords(const std::string& path) {
    return path +
           ": Strobara reads only a file named Strobara.dat; rename it, or Strobara will not "
           "read it. As Strobara.dat it would read so:\n";
}

// One sentence without a line break, chosen by the first case that fits: a wrong name, then the
// copy beside the file, then a game without a copy beside it, then the file's own reading. The
// order matters, since a wrongly named file gets the rename advice whatever else was found.
std::string DataFileVerdictLine(const InstallFindings& install, const DataFileAnswer& answer) {
    if (!answer.named)
        return "Strobara will not read " + answer.shown +
               ": it reads only a file named Strobara.dat; rename it so (where Explorer shows "
               "the name as Strobara.dat, it hides the rest: View, then File name extensions, "
               "shows it)";
    // In a game, the install's answer for the file: its copy's.
    const CopyFinding* const working =
        install.working >= 0 ? &install.copies[static_cast<std::size_t>(install.working)] : nullptr;
    // With no working copy there is no other file to point to, so the install's own verdict is the
    // answer, just as when this file's copy is the one that works.
    if (answer.copy != nullptr && (answer.copy == working || working == nullptr))
        return InstallVerdictLine(install);
    // Here working can't be null: the case above has returned for that. That is why its data file
    // is named without a test.
    if (answer.copy != nullptr) {
        std::string words = "Strobara does not read " + answer.shown + ": " +
                            NotReadWords(*answer.copy) + "; it reads " + working->data.shown +
                            " instead";
        // Lines the player put into the unread file are told in the same sentence, each after a
        // semicolon. PrintDataFileAnswer leaves looks of this reason out of its own list, so they
        // must be added here.
        for (const ListedLook& look : install.listed.looks) {
            if (look.reason == LookReason::OtherCopy && look.file == answer.copy->data.shown)
                words += "; " + CopyTheLineWords(look);
        }
        return words;
    }
    if (answer.noCopyBeside) {
        std::string words = "Strobara will not read " + answer.shown +
                            ": there is no Strobara.asi beside it, and Strobara reads only the "
                            "Strobara.dat beside its Strobara.asi; ";
        // The advice goes from the best place to the last resort: the file of the copy that works,
        // then the folder of the first copy found, then a new Strobara.asi.
        if (working != nullptr)
            return words + "the copy that works reads " + working->data.shown +
                   ": put the lines in there";
        if (!install.copies.empty())
            return words + "move it beside " + install.copies[0].shown;
        return words + "put Strobara.asi beside it, or both into the game folder";
    }
    // No copy of a game reads it: what Strobara would make of it.
    const std::string words = WordsOf(answer.read);
    // Cuts the last line out of the text, which must end in a line break. The search starts before
    // that final break: in "a\nbc\n" (5 characters) it starts at 3 and finds the break at 1, so
    // substr(2, 2) gives "bc". A single line "bc\n" has no earlier break and is taken from 0.
    const std::size_t last = words.rfind('\n', words.size() - 2);
    return words.substr(last == std::string::npos ? 0 : last + 1,
                        words.size() - (last == std::string::npos ? 0 : last + 1) - 1);
}

void PrintDataFileAnswer(const InstallFindings& install, const DataFileAnswer& answer,
                         std::FILE* out) {
    // The file is never read in this case, so its lines, looks and log are not printed, and the
    // verdict is not repeated.
    if (answer.standsIn != nullptr) {
        std::fprintf(out,
                     "Strobara does not read %s: %s stands in for it (Ultimate ASI Loader's "
                     "update folder), and Strobara reads that one\n",
                     answer.shown.c_str(), answer.standsIn->data.shown.c_str());
        return;
    }
    // The answer first and last, the file's lines between (where their own last line
    // is the answer, it stands last).
    const std::string verdict = DataFileVerdictLine(install, answer);
    std::fprintf(out, "%s\n", verdict.c_str());
    std::fputs(answer.preamble.c_str(), out);
    // tellCopy may be set only together with copy, which is dereferenced here without a test.
    if (answer.tellCopy)
        PrintCopy(install, *answer.copy, out);
    const std::string lines = WordsOf(answer.read);
    std::fputs(lines.c_str(), out);
    // Its lines that need a look, as the install tells them (the verdict holds a
    // copy's that does not run).
    if (answer.copy != nullptr) {
        for (const ListedLook& look : install.listed.looks) {
            if (look.file == answer.copy->data.shown && look.reason != LookReason::OtherCopy)
                std::fprintf(out, "%s\n", LookWords(look).c_str());
        }
    }
    // Tests whether the text ends with the verdict and one line break. With lines "a\nbc\n" and
    // verdict "bc", the comparison starts at 5 - 2 - 1 = 2 and matches. The size test must come
    // first: without it the unsigned subtraction could wrap and compare would throw
    // std::out_of_range.
    const bool lastIsTheAnswer =
        lines.size() > verdict.size() &&
        lines.compare(lines.size() - verdict.size() - 1, verdict.size(), verdict) == 0;
    PrintLog(answer.log, answer.shownLog, answer.shown, out);
    // A log verdict is printed after the lines and pushes the answer up, so the answer is repeated
    // then even if the lines ended with it.
    if (answer.log.verdict != LogVerdict::None || !lastIsTheAnswer)
        std::fprintf(out, "\n%s\n", verdict.c_str());
}

void PrintListAnswer(const DropInCheck& check, const std::vector<ListedLook>& looks,
                     std::FILE* out) {
    // The answer first and last, the list's lines between.
    std::string verdict = DropInVerdictWords(check);
    // Takes off the line break that DropInVerdictWords ends with, so that the sentence can go on
    // with ", but"; the prints below add the break again.
    verdict.pop_back();
    const bool read = check.dropIn.kind == DropInKind::File && !check.tooLarge;
    // Only the first look is told in the verdict, the rest as a number: with three looks, Plural
    // gets 2. A skipped list keeps its plain verdict, though its looks are still printed below.
    if (read && !check.skipped && !looks.empty())
        verdict +=
            ", but " + LookWords(looks[0]) +
            (looks.size() > 1 ? "; " + Plural(looks.size() - 1, "more") + " told above" : "");
    std::fprintf(out, "%s\n", verdict.c_str());
    // A list that was not read has no lines to show, so the verdict stands alone and is not
    // repeated.
    if (!read)
        return;
    std::fputs(WordsOf(check.list).c_str(), out);
    for (const ListedLook& look : looks)
        std::fprintf(out, "%s\n", LookWords(look).c_str());
    std::fprintf(out, "\n%s\n", verdict.c_str());
}

std::string NoGameWords() {
    // Started from Downloads, say: where it goes, or how to name the game folder.
    return "No game found: no gta_sa.exe in this folder or a folder above it; put "
           "strobara-check in the game folder (the one with gta_sa.exe) and start it there, or "
           "drag the game folder onto it (strobara-check \"FOLDER\")\n";
}

// Returns at once unless the console belongs to the checker alone; a run from a prompt would
// otherwise hang until Enter.
void HoldTheWindow(std::FILE* out, std::FILE* in) {
    if (!g_consoleIsOwnAlone())
        return;
    std::fprintf(out, "\nPress Enter to close this window.\n");
    // The prompt has no later output to push it out of the buffer, so it is flushed before the
    // read blocks.
    std::fflush(out);
    // Characters typed before Enter are read and dropped. The end of the input also ends the wait,
    // so a closed or redirected input can't hold the checker; c is an int so that EOF differs from
    // every character.
    for (int c = std::fgetc(in); c != EOF && c != '\n'; c = std::fgetc(in)) {
    }
}

std::string SaveWords(const SaveOutcome& outcome, bool ownWindow) {
    const std::string notSaved = "This report was not saved in " + outcome.path + ": ";
    const std::string instead = "; give --save another name, such as strobara-report.txt";
    switch (outcome.verdict) {
    case SaveVerdict::Saved:
        return ownWindow ? "This report is saved in " + outcome.path +
                               ": attach that file when you ask for help"
                         : "";
    case SaveVerdict::NameTheGameReads:
        return notSaved + "the game, a loader or Strobara reads files of that kind" + instead;
    case SaveVerdict::NotAReport:
        return notSaved +
               "a file that is no report of strobara-check's is there, and it is "
               "left as it is" +
               instead;
    case SaveVerdict::Link:
        return notSaved + "it is a link, and the file it leads to is left as it is" + instead;
    case SaveVerdict::DanglingLink:
        // substr(1) drops the semicolon, so the sentence runs on as "delete the link, or give
        // --save another name".
        return notSaved + "it is a link to a file that is not there; delete the link, or" +
               instead.substr(1);
    case SaveVerdict::NotAFile:
        return notSaved + "it is a folder or a device, not a file" + instead;
    // Leaves the switch for the sentence below, which doesn't begin with notSaved because it
    // advises copying the window's text and not another name.
    case SaveVerdict::CouldNotWrite:
        break;
    }
    return "This report could not be saved in " + outcome.path +
           " (a folder that can't be written to?): copy it from this window when you ask "
           "for help";
}

namespace {

const char Usage[] =
    "usage: strobara-check [--game-args \"ARGUMENTS\"] [--code-page N] [--save FILE] [FILE or "
    "FOLDER]\n"
    "       strobara-check --version\n"
    "  --game-args   the game's command line, as a shortcut starts it (\"-mod Cop\"), for\n"
    "                the mods Mod Loader uses; without it, none is assumed\n"
    "  --code-page N the ANSI code page Mod Loader reads names in (1251, 932...), for a\n"
    "                system set up otherwise than this one\n"
    "  --save FILE   the report written to FILE as well, to attach when you ask for help\n"
    "  no argument   report on the game install this folder is in\n"
    "  Strobara.dat  what Strobara will do with this data file and the mod lists read with it\n"
    "  FOLDER        a game folder (the one with gta_sa.exe): its install report; any\n"
    "                other folder: the same as for the Strobara.dat in it\n"
    "  NAME.strobara what Strobara will do with this mod list\n";

} // namespace

void PrintUsage(std::FILE* out) {
    // Written with fputs, so a percent sign added to the text would be printed as it stands.
    std::fputs(Usage, out);
}

void PrintVersion(const char* version, std::FILE* out) {
    std::fprintf(out, "strobara-check %s\n", version);
}

// Prints fixed text and builds no std::string, so telling of exhausted memory doesn't itself ask
// for a string's memory.
void PrintStopped(Stop why, std::FILE* out) {
    switch (why) {
    case Stop::OutOfMemory:
        std::fprintf(out, "strobara-check: out of memory; nothing more could be checked\n");
        return;
    case Stop::Unexpected:
        std::fprintf(out, "strobara-check: unexpected error; nothing more could be checked\n");
        return;
    }
}
