// strobara-check [FILE]: with no argument, reports on the game install it runs in
// (the loader, every copy of Strobara, each copy's data file, drop-ins and last
// log); given a data file, what Strobara will do with it and the drop-ins it reads
// with it; given a *.strobara file, what Strobara does with that drop-in.
// Exit codes of the install report: 0, every copy found will load; 1, one will
// not; 2, nothing could be checked. With a file: 0, the module loads it (adds the
// drop-in's models); 1, it refuses it, or may not be able to hold its list (skips
// the drop-in); 2, there is no such file.

#include "Check.h"
#include "CheckerOs.h"
#include "Install.h"
#include "strobara/DropIns.h"
#include "strobara/FolderOs.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

int Check(int argc, char** argv) {
    if (argc == 1) {
        std::string game;
        if (FindGameFolder(g_folderOs.currentFolder(), &game))
            return ReportInstall(game, stdout);
        const FileVerdict verdict = CheckDataFile("Strobara.dat", stdout);
        ReportLog("Strobara.dat", stdout);
        std::printf("No game found: no gta_sa.exe in this folder or a folder above it\n");
        return static_cast<int>(verdict);
    }
    const std::string path = FromArgument(argv[1]);
    if (IsDropInName(path.substr(path.find_last_of("/\\") + 1)))
        return static_cast<int>(CheckDropInFile(path.c_str(), stdout));
    const FileVerdict verdict = CheckDataFile(path.c_str(), stdout);
    ReportLog(path.c_str(), stdout);
    return static_cast<int>(verdict);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2 ||
        (argc > 1 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0))) {
        std::printf("usage: strobara-check [FILE]   (no FILE: the game install it runs in)\n");
        return argc > 2 ? 2 : 0;
    }
    int code = 2;
    // Nothing may end the checker with a message of the C++ runtime's.
    try {
        code = Check(argc, argv);
    } catch (const std::bad_alloc&) {
        std::printf("strobara-check: out of memory; nothing more could be checked\n");
    } catch (...) {
        std::printf("strobara-check: unexpected error; nothing more could be checked\n");
    }
    // Double-clicked, the window would close before the player could read it.
    HoldTheWindow(stdout, stdin);
    return code;
}
