/*
 * Joins folder and name, and tests a name's ending, with the separator and case rule of
 * g_folderOs.
 */
#include "strobara/PathNames.h"

#include "strobara/FolderOs.h"

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    const char last = folder.back();
    if (last == '/' || last == g_folderOs.separator)
        return folder + name;
    return folder + g_folderOs.separator + name;
}

bool EndsWithName(const std::string& name, const std::string& suffix) {
    // Strictly longer, so a name that is nothing but the suffix fails.
    return name.size() > suffix.size() &&
           g_folderOs.compareNames(name.substr(name.size() - suffix.size()), suffix) == 0;
}
