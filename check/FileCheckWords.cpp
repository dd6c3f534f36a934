#include "FileCheckWords.h"

#include "CheckerOs.h"
#include "DataFileWords.h"

void PrintMissing(const MissingFile& missing, std::FILE* out) {
    std::fprintf(out, "There is no %s in %s\n", missing.name.c_str(), missing.folder.c_str());
    PrintNearMisses(missing.nearMisses, missing.nearMissFolder, out);
}

void PrintContent(const std::string& path, Content content, std::FILE* out) {
    switch (content) {
    case Content::Text:
        return;
    case Content::Program:
        std::fprintf(out,
                     "%s is a program, not a list of model numbers: give strobara-check the "
                     "Strobara.dat beside Strobara.asi, or run it in the game folder without "
                     "a file\n",
                     path.c_str());
        return;
    case Content::Binary:
        std::fprintf(out,
                     "%s is not a text file: Strobara.dat and the mod lists (.strobara files) "
                     "are plain text, one model number a line\n",
                     path.c_str());
        return;
    }
}

void PrintNotNamedStrobaraDat(const std::string& path, std::FILE* out) {
    std::fprintf(out,
                 "%s: Strobara reads only a file named Strobara.dat; rename it, or Strobara "
                 "will not read it. As Strobara.dat it would read so:\n",
                 path.c_str());
}

void PrintDataFileAnswer(const InstallFindings& install, const DataFileAnswer& answer,
                         std::FILE* out) {
    if (answer.standsIn != nullptr) {
        std::fprintf(out,
                     "Strobara does not read %s: %s stands in for it (Ultimate ASI Loader's "
                     "update folder), and Strobara reads that one\n",
                     answer.shown.c_str(), answer.standsIn->data.shown.c_str());
        return;
    }
    if (answer.tellCopy)
        PrintCopy(install, *answer.copy, out);
    std::fputs(WordsOf(answer.read).c_str(), out);
    PrintLog(answer.log, answer.shownLog, answer.shown, out);
}

void PrintNoGame(std::FILE* out) {
    std::fprintf(out, "No game found: no gta_sa.exe in this folder or a folder above it\n");
}

void HoldTheWindow(std::FILE* out, std::FILE* in) {
    if (!g_consoleIsOwnAlone())
        return;
    std::fprintf(out, "\nPress Enter to close this window.\n");
    std::fflush(out);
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
        return notSaved + "it is a link to a file that is not there; delete the link, or" +
               instead.substr(1);
    case SaveVerdict::NotAFile:
        return notSaved + "it is a folder or a device, not a file" + instead;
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
    "  FOLDER        the same for the Strobara.dat in that folder\n"
    "  NAME.strobara what Strobara will do with this mod list\n";

} // namespace

void PrintUsage(std::FILE* out) {
    std::fputs(Usage, out);
}

void PrintVersion(const char* version, std::FILE* out) {
    std::fprintf(out, "strobara-check %s\n", version);
}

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
