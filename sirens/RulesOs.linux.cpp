// The seams of the rules (g_folderOs, g_dataFileOs) on POSIX calls, for the Linux
// checker, the sanitized tests and the fuzzers: names are found whatever their
// case, and folders listed in name order, as Wine finds and lists them.

#include "CodePage.linux.h"
#include "strobara/DataFileOs.h"
#include "strobara/DropIns.h"
#include "strobara/FolderOs.h"
#include "strobara/NameCase.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string>
#include <vector>

namespace {

// The path, or the one in its folder whose name differs only in case.
std::string Resolve(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0)
        return path;
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return path;
    std::string found = path;
    while (const dirent* entry = readdir(dir)) {
        if (CompareNamesLikeWindows(entry->d_name, name) == 0) {
            found = folder + "/" + entry->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

// What the module meets under Wine with a name Windows can't hold: a file name with
// * ? " < > | or a control character does not open (ERROR_INVALID_NAME); one with a
// backslash is a path whose folder is not there (ERROR_PATH_NOT_FOUND); a folder
// with any of them, or ending in a dot or a blank, can't be listed.
constexpr std::uint32_t InvalidName = 123;
constexpr std::uint32_t PathNotFound = 3;

[[nodiscard]] bool HasWildOrQuote(const std::string& name) {
    return name.find_first_of("*?\"<>|") != std::string::npos ||
           std::any_of(name.begin(), name.end(),
                       [](char c) { return c > 0 && static_cast<unsigned char>(c) < 0x20; });
}

[[nodiscard]] bool FolderWindowsCantHold(const std::string& path) {
    for (std::size_t at = 0; at <= path.size();) {
        std::size_t end = path.find('/', at);
        if (end == std::string::npos)
            end = path.size();
        const std::string name = path.substr(at, end - at);
        if (name != "." && name != ".." && !name.empty() &&
            (HasWildOrQuote(name) || name.find('\\') != std::string::npos || name.back() == '.' ||
             name.back() == ' '))
            return true;
        at = end + 1;
    }
    return false;
}

// The system's error as the module names it under Wine, which turns Linux's
// error into Windows' (Wine's own table, by way of its NT status): the two builds
// of the checker then give one code for one fault.
[[nodiscard]] std::uint32_t AsWineNamesIt(int code) {
    switch (code) {
    case EPERM:
    case EACCES:
    case EROFS:
    case EISDIR: // a folder opened as a file: access denied
        return 5;
    case ENOENT:
        return 2;
    case ENOTDIR:
        return 3;
    case EMFILE:
    case ENFILE:
        return 4;
    case EBADF:
        return 6;
    case EIO:
        return 21; // the device is not ready
    case EAGAIN:
        return 32; // a sharing violation
    case ENOTSUP:
        return 50;
    case EINVAL:
        return 87;
    case ENOSPC:
        return 112;
    case EBUSY:
        return 170;
    case EPIPE:
        return 233;
    case ELOOP: // a link that leads back to itself: the name can't be resolved
        return 1921;
    default:
        return 31; // Wine names any other a general failure
    }
}

FileOpen Open(const char* path) {
    const std::string whole = path;
    const std::size_t slash = whole.find_last_of('/');
    const std::string name = whole.substr(slash == std::string::npos ? 0 : slash + 1);
    if ((slash != std::string::npos && FolderWindowsCantHold(whole.substr(0, slash))) ||
        HasWildOrQuote(name))
        return {{OpenVerdict::Refused, InvalidName}};
    if (name.find('\\') != std::string::npos)
        return {{OpenVerdict::Refused, PathNotFound}};
    const std::string resolved = Resolve(path);
    // Never waiting, never taking a terminal: a FIFO or a device opens at once.
    const int fd = ::open(resolved.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int code = errno;
        const bool missing = code == ENOENT || code == ENOTDIR;
        return {{missing ? OpenVerdict::Missing : OpenVerdict::Refused, AsWineNamesIt(code)}};
    }
    struct stat info {};
    const int code = fstat(fd, &info) != 0 ? errno : 0;
    if (code == 0 && S_ISREG(info.st_mode)) {
        FileOpen opened{{OpenVerdict::Opened}};
        opened.file = reinterpret_cast<void*>(static_cast<std::intptr_t>(fd) + 1);
        return opened;
    }
    ::close(fd);
    if (code != 0)
        return {{OpenVerdict::Refused, AsWineNamesIt(code)}};
    // A folder opens on Linux; Windows refuses it, and so does the module.
    if (S_ISDIR(info.st_mode))
        return {{OpenVerdict::Refused, AsWineNamesIt(EISDIR)}};
    // A device, a FIFO or a socket: as the module, never read.
    return {{OpenVerdict::NotAFile}};
}

int Fd(void* file) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(file) - 1);
}

[[nodiscard]] std::uint32_t Read(void* file, char* bytes, std::size_t size, std::size_t* got) {
    for (;;) {
        const ssize_t read = ::read(Fd(file), bytes, size);
        if (read >= 0) {
            *got = static_cast<std::size_t>(read);
            return 0;
        }
        if (errno != EINTR) {
            *got = 0;
            return AsWineNamesIt(errno != 0 ? errno : EIO);
        }
    }
}

void Close(void* file) {
    ::close(Fd(file));
}

} // namespace

DataFileOs g_dataFileOs = {Open, Read, Close};

namespace {

// As Windows compares names, case-blind, whatever their script.
int CompareNames(const std::string& a, const std::string& b) {
    return CompareNamesLikeWindows(a, b);
}

[[nodiscard]] bool Identify(const std::string& path, FolderId* id) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    id->volume = static_cast<std::uint32_t>(info.st_dev);
    id->index = static_cast<std::uint64_t>(info.st_ino);
    id->created = 0;
    return true;
}

// An entry as Wine shows it: a link to a folder is a folder and a reparse point, a
// link to a file a plain file, a dangling link nothing (false).
[[nodiscard]] bool Describe(const std::string& path, unsigned char type, FolderEntry* entry) {
    struct stat target {};
    if (stat(path.c_str(), &target) != 0)
        return false;
    entry->folder = S_ISDIR(target.st_mode);
    entry->reparsePoint = entry->folder && type == DT_LNK;
    if (type == DT_UNKNOWN) {
        struct stat link {};
        entry->reparsePoint =
            entry->folder && lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
    }
    entry->size = static_cast<std::uint64_t>(target.st_size);
    entry->id.index = static_cast<std::uint64_t>(target.st_ino);
    return true;
}

// The folder's entries: for the drop-in search only its folders and drop-ins,
// else all of them; each folder with its file id.
[[nodiscard]] bool ReadFolder(const std::string& folder, bool all,
                              std::vector<FolderEntry>* entries) {
    if (FolderWindowsCantHold(folder))
        return false;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return false;
    const std::size_t first = entries->size();
    while (const dirent* found = readdir(dir)) {
        const std::string name = found->d_name;
        if (name == "." || name == "..")
            continue;
        const unsigned char type = found->d_type;
        const bool maybeFolder = type == DT_DIR || type == DT_LNK || type == DT_UNKNOWN;
        const bool dropIn = IsDropInName(name);
        // Only folders and drop-ins are asked about: most entries are neither.
        if (!all && !maybeFolder && !dropIn)
            continue;
        FolderEntry entry;
        if ((maybeFolder || dropIn) && !Describe(folder + "/" + name, type, &entry))
            continue;
        entry.name = name;
        if (all || entry.folder || dropIn)
            entries->push_back(entry);
    }
    closedir(dir);
    // As NTFS and Wine list a folder, in name order without case: the loaders take
    // plug-ins in listing order, so the first copy found is the one they load.
    std::stable_sort(entries->begin() + static_cast<std::ptrdiff_t>(first), entries->end(),
                     [](const FolderEntry& a, const FolderEntry& b) {
                         return CompareNames(a.name, b.name) < 0;
                     });
    return true;
}

[[nodiscard]] bool List(const std::string& folder, std::vector<FolderEntry>* entries) {
    return ReadFolder(folder, false, entries);
}

[[nodiscard]] bool ListAll(const std::string& folder, std::vector<FolderEntry>* entries) {
    return ReadFolder(folder, true, entries);
}

[[nodiscard]] bool ListDropIns(const std::string& folder, std::vector<FolderEntry>* entries) {
    return ListDropInsWith(List, folder, entries);
}

std::string CurrentFolder() {
    char path[4096];
    return getcwd(path, sizeof path) != nullptr ? std::string(path) : std::string(".");
}

std::string MainFolder() {
    return CurrentFolder();
}

// Wine's code page on a machine without the locale it is set to.
constexpr unsigned WineDefaultCodePage = 1252;

// As Wine gives the name to the ANSI calls: in the code page asked for.
[[nodiscard]] bool InCodePage(unsigned codePage, const std::string& utf8, std::string* ansi) {
    return InAnsiCodePage(codePage != 0 ? codePage : WineDefaultCodePage, utf8, ansi);
}

} // namespace

// The Windows path of a file under Wine is "Z:" and this one, or far shorter under a
// prefix's drive_c.
constexpr unsigned WinePathSlack = 2;

// By name: three members of one type could be swapped by place and still compile.
constexpr FolderOs LinuxFolders() {
    FolderOs os{};
    os.separator = '/';
    os.pathSlack = WinePathSlack;
    os.list = List;
    os.listAll = ListAll;
    os.listDropIns = ListDropIns;
    os.identify = Identify;
    os.onDisk = Resolve;
    os.currentFolder = CurrentFolder;
    os.mainFolder = MainFolder;
    os.compareNames = CompareNames;
    os.inCodePage = InCodePage;
    return os;
}

FolderOs g_folderOs = LinuxFolders();
