/*
 * Reads the file system for the checker, in one of two builds. On Windows, FactsOf asks the
 * system, which ignores case by itself. Elsewhere Open and FactsOf both send their path through
 * Resolve first, and Open, Read and Close fill g_dataFileOs, handing a descriptor along as an
 * opaque pointer.
 */
#include "CheckerOs.h"

#include "DataFileOs.h"

#ifdef _WIN32

#include <windows.h>

PathFacts FactsOf(const char* path) {
    PathFacts facts;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data))
        return facts;
    facts.exists = true;
    facts.folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    facts.modified = std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32 |
                     data.ftLastWriteTime.dwLowDateTime;
    return facts;
}

#else

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

// The path, or the one in its folder whose name differs only in case.
std::string Resolve(const std::string& path) {
    // An exact match wins, so the folder is searched only when the name as given isn't there.
    struct stat info {};
    if (stat(path.c_str(), &info) == 0)
        return path;
    // Only the last part of the path is matched without case; the folders before it must be
    // spelled as they are on disk.
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return path;
    // With no match the path comes back unchanged, so the caller's own open or stat reports the
    // failure.
    std::string found = path;
    while (const dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = folder + "/" + entry->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

void* Open(const char* path, bool* missing, std::uint32_t* error) {
    const std::string resolved = Resolve(path);
    const int fd = ::open(resolved.c_str(), O_RDONLY);
    struct stat info {};
    // The descriptor is stored plus one because 0 is a valid descriptor but would read as null,
    // the failure result; Fd takes the one off again.
    if (fd >= 0 && fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode))
        return reinterpret_cast<void*>(static_cast<std::intptr_t>(fd) + 1);
    // A folder opens on Linux; Windows refuses it, and so does the module.
    const int code = fd >= 0 ? EISDIR : errno;
    if (fd >= 0)
        ::close(fd);
    *missing = code == ENOENT || code == ENOTDIR;
    *error = static_cast<std::uint32_t>(code);
    return nullptr;
}

int Fd(void* file) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(file) - 1);
}

std::uint32_t Read(void* file, char* bytes, std::size_t size, std::size_t* got) {
    for (;;) {
        const ssize_t read = ::read(Fd(file), bytes, size);
        if (read >= 0) {
            *got = static_cast<std::size_t>(read);
            return 0;
        }
        // A read interrupted by a signal is tried again. End of file is no error: it returns 0
        // with *got at 0.
        if (errno != EINTR) {
            *got = 0;
            return errno != 0 ? static_cast<std::uint32_t>(errno) : EIO;
        }
    }
}

void Close(void* file) {
    ::close(Fd(file));
}

} // namespace

DataFileOs g_dataFileOs = {Open, Read, Close};

PathFacts FactsOf(const char* path) {
    PathFacts facts;
    struct stat info {};
    if (stat(Resolve(path).c_str(), &info) != 0)
        return facts;
    facts.exists = true;
    facts.folder = S_ISDIR(info.st_mode);
    facts.modified = static_cast<std::uint64_t>(info.st_mtim.tv_sec) * 1000000000u +
                     static_cast<std::uint64_t>(info.st_mtim.tv_nsec);
    return facts;
}

#endif
