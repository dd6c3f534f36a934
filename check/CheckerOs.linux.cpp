// The checker on Linux: its own calls, over the rules' POSIX seams.

#include "CheckerOs.h"

#include "Printable.h"

#include "strobara/FolderOs.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

bool (*g_consoleIsOwnAlone)() = [] { return false; }; // no Explorer starts it

namespace {
std::FILE* Buffered = nullptr;
} // namespace

// Into a file of its own first: a name of bytes that are no UTF-8 is written as
// the log writes it.
std::FILE* StartReport() {
    Buffered = std::tmpfile();
    return Buffered != nullptr ? Buffered : stdout;
}

void EndReport(std::FILE* report) {
    std::string text;
    if (!TakeBufferedReport(report, &Buffered, &text))
        return;
    const std::string shown = AsTheLogWrites(text);
    std::fwrite(shown.data(), 1, shown.size(), stdout);
    std::fflush(stdout);
}

std::vector<std::string> CommandArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    return stat(g_folderOs.onDisk(a).c_str(), &first) == 0 &&
           stat(g_folderOs.onDisk(b).c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

PathFacts FactsOf(const char* path) {
    PathFacts facts;
    struct stat info {};
    if (stat(g_folderOs.onDisk(path).c_str(), &info) != 0)
        return facts;
    facts.exists = true;
    facts.folder = S_ISDIR(info.st_mode);
    facts.modified = static_cast<std::uint64_t>(info.st_mtim.tv_sec) * 1000000000u +
                     static_cast<std::uint64_t>(info.st_mtim.tv_nsec);
    facts.size = static_cast<std::uint64_t>(info.st_size);
    return facts;
}
