// strobara-check [FILE or FOLDER]: with no argument, reports on the game install it
// runs in (the loader, every copy of Strobara, each copy's data file, drop-ins and
// last log); given a data file, what Strobara will do with it and the drop-ins it
// reads with it; given a game folder, its install report; given another folder,
// the same as for the Strobara.dat in it; given a
// *.strobara file, what Strobara does with that drop-in.
// Exit codes of the install report: 0, every copy found will load; 1, one will
// not; 2, nothing could be checked. With a file: 0, the module loads it (adds the
// drop-in's models); 1, it refuses it, may not be able to hold its list (skips the
// drop-in), or would not read it under that name; 2, there is no such file, or it
// is no list at all (a program, a binary file).

#include "CheckerOs.h"
#include "CodePageChoice.h"
#include "FileCheck.h"
#include "FileCheckWords.h"
#include "Install.h"
#include "SavedReport.h"
#include "StartingGame.h"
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

// A code page --code-page may choose; 0 for any other text.
[[nodiscard]] unsigned CodePageAsked(const std::string& text) {
    if (text.empty() || text.size() > 5 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const auto number = static_cast<unsigned>(std::stoul(text));
    return IsAnsiCodePage(number) ? number : 0;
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
    CheckOptions options;
    // Names are judged in the code page Mod Loader reads them in on this system.
    options.codePage = SystemCodePage();
    // The options with a value, each once.
    for (const char* option : {"--game-args", "--code-page", "--save"}) {
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            if (arguments[i] != option)
                continue;
            const bool save = std::strcmp(option, "--save") == 0;
            const bool codePage = std::strcmp(option, "--code-page") == 0;
            usage = usage || i + 1 == arguments.size() || (save && arguments[i + 1].empty()) ||
                    (codePage && CodePageAsked(arguments[i + 1]) == 0);
            if (usage)
                break;
            if (save) {
                saved = arguments[i + 1];
            } else if (codePage) {
                options.codePage = CodePageAsked(arguments[i + 1]);
            } else {
                options.gameArguments = SplitCommandLine("gta_sa.exe " + arguments[i + 1]);
                options.gameArgumentsGiven = true;
            }
            arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i),
                            arguments.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            break;
        }
    }
    if (arguments.size() == 1 && arguments[0] == "--version" && saved.empty()) {
        PrintVersion(STROBARA_VERSION_TEXT, stdout);
        return 0;
    }
    if (usage || arguments.size() > 1 || (arguments.size() == 1 && AsksForHelp(arguments[0]))) {
        PrintUsage(stdout);
        return usage || arguments.size() > 1 ? 2 : 0;
    }
    // Started from Explorer, the report is kept beside the checker too.
    const bool ownWindow = g_consoleIsOwnAlone();
    const std::string savedTo = SavedReportPath(saved, ownWindow, ProgramFolder());
    std::FILE* const out = StartReport(!savedTo.empty());
    int code = 2;
    // Nothing may end the checker with a message of the C++ runtime's.
    try {
        code = CheckAsked(arguments, options, out);
    } catch (const std::bad_alloc&) {
        PrintStopped(Stop::OutOfMemory, out);
    } catch (...) {
        PrintStopped(Stop::Unexpected, out);
    }
    const std::string shown = EndReport(out);
    if (!savedTo.empty()) {
        const SaveOutcome outcome = SaveReport(savedTo, shown);
        const std::string where = SaveWords(outcome, ownWindow);
        if (!where.empty()) {
            std::FILE* const line = StartReport(false);
            std::fprintf(line, "\n%s\n", where.c_str());
            static_cast<void>(EndReport(line));
        }
        // Asked to save and not saved: the exit code tells a script too.
        if (outcome.verdict != SaveVerdict::Saved && !saved.empty())
            code = 2;
    }
    // Double-clicked, the window would close before the player could read it.
    HoldTheWindow(stdout, stdin);
    return code;
}
