// The checker on Linux: its own calls, over the rules' POSIX seams.

#include "CheckerOs.h"
#include "CodePageChoice.h"

#include "Printable.h"

#include "strobara/FolderOs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

bool (*g_consoleIsOwnAlone)() = [] { return false; }; // no Explorer starts it

// Into a file of its own first: a name of bytes that are no UTF-8 is written as
// the log writes it.
std::FILE* StartReport(bool) {
    std::FILE* const buffered = std::tmpfile();
    return buffered != nullptr ? buffered : stdout;
}

std::string EndReport(std::FILE* report) {
    std::string text;
    if (!TakeBufferedReport(report, &text))
        return text;
    const std::string shown = AsTheLogWrites(text);
    std::fwrite(shown.data(), 1, shown.size(), stdout);
    std::fflush(stdout);
    return shown;
}

// A path's bytes are its name on Linux, UTF-8 in any script, as the data file's
// open takes them.
bool ReplaceWithFile(const std::string& path, const std::string& bytes) {
    std::string beside = path + ".strobara-check-XXXXXX";
    const int fd = ::mkstemp(beside.data());
    if (fd < 0)
        return false;
    bool written = ::fchmod(fd, 0644) == 0;
    for (std::size_t at = 0; written && at < bytes.size();) {
        const ssize_t put = ::write(fd, bytes.data() + at, bytes.size() - at);
        if (put < 0 && errno == EINTR)
            continue;
        written = put > 0;
        at += written ? static_cast<std::size_t>(put) : 0;
    }
    written = ::close(fd) == 0 && written;
    // A rename replaces the name itself: a link there is replaced, not written through.
    if (written && ::rename(beside.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(beside.c_str());
    return false;
}

PathKind KindOfPath(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? PathKind::None : PathKind::Other;
    if (S_ISLNK(info.st_mode))
        return ::stat(path.c_str(), &info) == 0 ? PathKind::Link : PathKind::DanglingLink;
    if (S_ISDIR(info.st_mode))
        return PathKind::Folder;
    return S_ISREG(info.st_mode) ? PathKind::File : PathKind::Other;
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
    if (stat(g_folderOs.onDisk(path).c_str(), &info) != 0) {
        // Something is there that can't be asked (a link to itself): it is opened,
        // and the open names the fault, as under Wine.
        facts.exists = errno != ENOENT && errno != ENOTDIR;
        return facts;
    }
    facts.exists = true;
    facts.folder = S_ISDIR(info.st_mode);
    facts.modified = static_cast<std::uint64_t>(info.st_mtim.tv_sec) * 1000000000u +
                     static_cast<std::uint64_t>(info.st_mtim.tv_nsec);
    facts.size = static_cast<std::uint64_t>(info.st_size);
    return facts;
}

unsigned SystemCodePage() {
    // As Wine does: LC_ALL as it stands, whether the machine has that locale or
    // not; else the locale of character types (LC_CTYPE, LANG) if the machine has
    // it. Asked, then put back: the checker itself works in the C locale.
    const char* const all = std::getenv("LC_ALL");
    if (all != nullptr && *all != '\0')
        return WineCodePageOfLocale(all);
    const char* const was = std::setlocale(LC_CTYPE, nullptr);
    const std::string before = was != nullptr ? was : "C";
    const char* const found = std::setlocale(LC_CTYPE, "");
    const std::string locale = found != nullptr ? found : "C";
    std::setlocale(LC_CTYPE, before.c_str());
    return WineCodePageOfLocale(locale);
}

bool GameRunsUnderWine() {
    return true;
}

std::string UnixPathOf(const std::string& path) {
    return path;
}

std::string PathOfUnix(const std::string& unixPath) {
    return unixPath;
}

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string UnixHome() {
    return EnvironmentValue("HOME");
}
