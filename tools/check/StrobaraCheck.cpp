// strobara-check [FILE]: tells what Strobara will do with a data file, the drop-ins
// it reads with it, and what its last log says; given a *.strobara file, what
// Strobara does with that drop-in. Exit code 0: the module loads the file (adds
// the drop-in's models); 1: it refuses it, or may not be able to hold its list
// (skips the drop-in); 2: there is no such file, or nothing could be checked.

#include "Check.h"
#include "DropIns.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : "Strobara.dat";
    if (argc > 2 ||
        (argc > 1 && (std::strcmp(path, "-h") == 0 || std::strcmp(path, "--help") == 0))) {
        std::printf("usage: strobara-check [FILE]   (default: Strobara.dat)\n");
        return argc > 2 ? 2 : 0;
    }
    // Nothing may end the checker with a message of the C++ runtime's.
    try {
        const std::string name = path;
        if (IsDropInName(name.substr(name.find_last_of("/\\") + 1)))
            return static_cast<int>(CheckDropInFile(path, stdout));
        const FileVerdict verdict = CheckDataFile(path, stdout);
        ReportLog(path, stdout);
        return static_cast<int>(verdict);
    } catch (const std::bad_alloc&) {
        std::printf("strobara-check: out of memory; nothing more could be checked\n");
    } catch (...) {
        std::printf("strobara-check: unexpected error; nothing more could be checked\n");
    }
    return 2;
}
