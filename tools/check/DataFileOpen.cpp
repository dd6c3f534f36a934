/*
 * Opens a data file for binary reading; outside Windows it tries the exact name first, then
 * searches the folder for a regular file whose name differs only in case.
 */
#include "DataFileOpen.h"

#ifdef _WIN32

std::FILE* OpenDataFile(const char* path) {
    return std::fopen(path, "rb");
}

#else

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <string>

namespace {

// On Linux fopen can open a folder for reading, so the type is checked first.
bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

std::FILE* OpenDataFile(const char* path) {
    if (IsRegularFile(path))
        return std::fopen(path, "rb");
    const std::string whole = path;
    const std::size_t slash = whole.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : whole.substr(0, slash);
    const std::string name = slash == std::string::npos ? whole : whole.substr(slash + 1);
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return nullptr;
    std::FILE* file = nullptr;
    while (const dirent* entry = readdir(dir)) {
        const std::string candidate = folder + "/" + entry->d_name;
        // A folder with a matching name is passed over and the search goes on.
        if (strcasecmp(entry->d_name, name.c_str()) == 0 && IsRegularFile(candidate)) {
            file = std::fopen(candidate.c_str(), "rb");
            break;
        }
    }
    closedir(dir);
    return file;
}

#endif
