// strobara-check [FILE or FOLDER]: with no argument, reports on the game install it
// runs in (the loader, every copy of Strobara, each copy's data file, drop-ins and
// last log); given a data file, what Strobara will do with it and the drop-ins it
// reads with it; given a folder, the same for the Strobara.dat in it; given a
// *.strobara file, what Strobara does with that drop-in.
// Exit codes of the install report: 0, every copy found will load; 1, one will
// not; 2, nothing could be checked. With a file: 0, the module loads it (adds the
// drop-in's models); 1, it refuses it, may not be able to hold its list (skips the
// drop-in), or would not read it under that name; 2, there is no such file, or it
// is no list at all (a program, a binary file).

#include "Check.h"
#include "CheckerOs.h"
#include "GameFolder.h"
#include "GameStart.h"
#include "Install.h"
#include "LastLog.h"
#include "Listings.h"
#include "SavedReport.h"
#include "strobara/DataFileOs.h"
#include "strobara/DataLine.h"
#include "strobara/DropIns.h"
#include "strobara/FolderOs.h"
#include "strobara/ModLoader.h"
#include "strobara/PathNames.h"
#include "strobara/Text.h"
#include "strobara/Version.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

const char Usage[] =
    "usage: strobara-check [--game-args \"ARGUMENTS\"] [--save FILE] [FILE or FOLDER]\n"
    "       strobara-check --version\n"
    "  --game-args   the game's command line, as a shortcut starts it (\"-mod Cop\"), for\n"
    "                the mods Mod Loader uses; without it, none is assumed\n"
    "  --save FILE   the report written to FILE as well, to attach when you ask for help\n"
    "  no argument   report on the game install this folder is in\n"
    "  Strobara.dat  what Strobara will do with this data file and the mod lists read with it\n"
    "  FOLDER        the same for the Strobara.dat in that folder\n"
    "  NAME.strobara what Strobara will do with this mod list\n";

// What the first bytes show a file to be, when it is no list of numbers at all.
enum class Content { Text, Program, Binary };

Content ContentOf(const std::string& path) {
    const OpenDataFile file(path);
    if (!file.Opened())
        return Content::Text; // the check says why it can't be read
    char head[512];
    std::size_t got = 0;
    if (g_dataFileOs.read(file.file, head, sizeof head, &got) != 0 || got == 0)
        return Content::Text;
    if (got >= 2 && head[0] == 'M' && head[1] == 'Z')
        return Content::Program;
    // UTF-16 text holds NULs too; the check tells what Strobara makes of it.
    if (LooksLikeUtf16(head, got))
        return Content::Text;
    std::size_t controls = 0;
    for (std::size_t i = 0; i < got; ++i) {
        const auto c = static_cast<unsigned char>(head[i]);
        controls += c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != 0x1A ? 1 : 0;
    }
    return controls * 10 > got ? Content::Binary : Content::Text;
}

// A data file given alone is judged in its place first: in a game, what the game
// does with the copy beside it when it never runs.
// True when the copy there never runs.
[[nodiscard]] bool TellPlace(const std::string& dataFile, std::FILE* out) {
    const std::string folder = WholeFolderOf(dataFile.c_str());
    std::string game;
    if (!FindGameFolder(folder, &game))
        return false;
    return PrintCopyInPlace(FindInstall(game), folder, out);
}

// The Strobara.dat (and the log) in a folder the player named.
int CheckFolder(const std::string& folder, std::FILE* out) {
    const std::string data = JoinPath(folder, "Strobara.dat");
    const PathFacts facts = FactsOf(data.c_str());
    if (!facts.exists) {
        std::fprintf(out, "There is no Strobara.dat in %s\n", folder.c_str());
        ReportNearMisses(folder, folder, out);
        return static_cast<int>(FileVerdict::NotThere);
    }
    const bool neverRuns = TellPlace(data, out);
    const FileVerdict verdict = CheckDataFile(data.c_str(), out);
    ReportLog(data.c_str(), out);
    return neverRuns ? static_cast<int>(FileVerdict::Refused) : static_cast<int>(verdict);
}

int CheckFile(const std::string& path, std::FILE* out) {
    const PathFacts facts = FactsOf(path.c_str());
    const std::string name = NameOf(path);
    if (facts.folder && !IsDropInName(name) && !SameName(name, "Strobara.dat"))
        return CheckFolder(path, out);
    if (!facts.exists) {
        const std::string folder = FolderPartOf(path);
        std::fprintf(out, "There is no %s in %s\n", name.c_str(),
                     folder.empty() ? g_folderOs.currentFolder().c_str() : folder.c_str());
        ReportNearMisses(folder.empty() ? "." : folder, folder, out);
        return static_cast<int>(FileVerdict::NotThere);
    }
    if (IsDropInName(name))
        return static_cast<int>(CheckDropInFile(path.c_str(), out));
    const bool dataName = SameName(name, "Strobara.dat");
    switch (facts.folder ? Content::Text : ContentOf(path)) {
    case Content::Text:
        break;
    case Content::Program:
        std::fprintf(out,
                     "%s is a program, not a list of model numbers: give strobara-check the "
                     "Strobara.dat beside Strobara.asi, or run it in the game folder without "
                     "a file\n",
                     path.c_str());
        return static_cast<int>(dataName ? FileVerdict::Refused : FileVerdict::NotThere);
    case Content::Binary:
        std::fprintf(out,
                     "%s is not a text file: Strobara.dat and the mod lists (.strobara files) "
                     "are plain text, one model number a line\n",
                     path.c_str());
        if (!dataName)
            return static_cast<int>(FileVerdict::NotThere);
        break; // Strobara reads it all the same: say what it makes of it
    }
    if (!dataName)
        std::fprintf(out,
                     "%s: Strobara reads only a file named Strobara.dat; rename it, or Strobara "
                     "will not read it. As Strobara.dat it would read so:\n",
                     path.c_str());
    const bool neverRuns = dataName && TellPlace(path, out);
    const FileVerdict verdict = CheckDataFile(path.c_str(), out);
    ReportLog(path.c_str(), out);
    return dataName && !neverRuns ? static_cast<int>(verdict)
                                  : static_cast<int>(FileVerdict::Refused);
}

int Check(const std::vector<std::string>& arguments, std::FILE* out) {
    if (arguments.empty()) {
        std::string game;
        if (FindGameFolder(g_folderOs.currentFolder(), &game, out))
            return static_cast<int>(ReportInstall(game, out));
        const FileVerdict verdict = CheckDataFile("Strobara.dat", out);
        ReportLog("Strobara.dat", out);
        std::fprintf(out, "No game found: no gta_sa.exe in this folder or a folder above it\n");
        return static_cast<int>(verdict);
    }
    return CheckFile(arguments[0], out);
}

[[nodiscard]] bool AsksForHelp(const std::string& argument) {
    return argument == "/?" || argument == "-?" || argument == "-h" || argument == "--help" ||
           argument == "/h" || argument == "-help";
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments = CommandArguments(argc, argv);
    bool usage = false;
    std::string saved; // --save's file
    // The options with a value, each once.
    for (const char* option : {"--game-args", "--save"}) {
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            if (arguments[i] != option)
                continue;
            const bool save = std::strcmp(option, "--save") == 0;
            usage = usage || i + 1 == arguments.size() || (save && arguments[i + 1].empty());
            if (usage)
                break;
            if (save) {
                saved = arguments[i + 1];
            } else {
                GameStart start;
                start.arguments = SplitCommandLine("gta_sa.exe " + arguments[i + 1]);
                AssumeGameStart(start);
            }
            arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i),
                            arguments.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            break;
        }
    }
    if (arguments.size() == 1 && arguments[0] == "--version" && saved.empty()) {
        std::printf("strobara-check %s\n", STROBARA_VERSION_TEXT);
        return 0;
    }
    if (usage || arguments.size() > 1 || (arguments.size() == 1 && AsksForHelp(arguments[0]))) {
        std::printf("%s", Usage);
        return usage || arguments.size() > 1 ? 2 : 0;
    }
    // Every folder read from the disk once, whichever part of the report asks.
    SearchDropInsInListings();
    // Started from Explorer, the report is kept beside the checker too.
    const bool ownWindow = g_consoleIsOwnAlone();
    const std::string savedTo = SavedReportPath(saved, ownWindow, ProgramFolder());
    std::FILE* const out = StartReport(!savedTo.empty());
    int code = 2;
    // Nothing may end the checker with a message of the C++ runtime's.
    try {
        code = Check(arguments, out);
    } catch (const std::bad_alloc&) {
        std::fprintf(out, "strobara-check: out of memory; nothing more could be checked\n");
    } catch (...) {
        std::fprintf(out, "strobara-check: unexpected error; nothing more could be checked\n");
    }
    const std::string shown = EndReport(out);
    if (!savedTo.empty()) {
        const std::string where = SaveReport(savedTo, shown, ownWindow);
        if (!where.empty()) {
            std::FILE* const line = StartReport(false);
            std::fprintf(line, "\n%s\n", where.c_str());
            static_cast<void>(EndReport(line));
        }
    }
    // Double-clicked, the window would close before the player could read it.
    HoldTheWindow(stdout, stdin);
    return code;
}
