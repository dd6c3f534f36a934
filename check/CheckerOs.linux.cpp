// The checker on Linux: its own calls, over the rules' POSIX seams.

#include "CheckerOs.h"

#include "Printable.h"

#include "strobara/FolderOs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

bool (*g_consoleIsOwnAlone)() = [] { return false; }; // no Explorer starts it

namespace {
std::FILE* Buffered = nullptr;
} // namespace

// Into a file of its own first: a name of bytes that are no UTF-8 is written as
// the log writes it.
std::FILE* StartReport(bool) {
    Buffered = std::tmpfile();
    return Buffered != nullptr ? Buffered : stdout;
}

std::string EndReport(std::FILE* report) {
    std::string text;
    if (!TakeBufferedReport(report, &Buffered, &text))
        return text;
    const std::string shown = AsTheLogWrites(text);
    std::fwrite(shown.data(), 1, shown.size(), stdout);
    std::fflush(stdout);
    return shown;
}

bool WriteTextFile(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

std::string ProgramFolder() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ".";
    const std::string whole(path, static_cast<std::size_t>(length));
    return whole.substr(0, whole.find_last_of('/'));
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
