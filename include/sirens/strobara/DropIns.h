#pragma once

// The siren lists that vehicle mods bring: every *.strobara file beside Strobara
// and in every folder under the game folder's modloader folder.

#include "strobara/FolderOs.h"

#include <cstdint>
#include <string>
#include <vector>

enum class DropInKind {
    File,
    FolderOfThatName, // a folder whose name ends in .strobara
    PathTooLong,      // a file whose path is too long for the system's calls
    FolderTooLong,    // a folder whose path is too long to look inside
    PathMayBeTooLong, // so close to the limit that only the game's own path tells
    FolderMayBeTooLong,
    FolderNotListed, // a folder under modloader that can't be listed (no access)
};

struct DropIn {
    DropInKind kind = DropInKind::File;
    std::string path;  // to open it
    std::string shown; // relative to the game folder, as the log names it
    std::uint64_t size = 0;
};

// The largest drop-in that is read.
constexpr std::uint64_t LargestDropIn = 1024 * 1024;

// The longest path the system's plain calls take, in UTF-16 units with the zero.
constexpr std::size_t LongestPath = 260;

[[nodiscard]] bool IsDropInName(const std::string& name);

// Whether the search looks inside a folder of this path: its listing must fit
// the path limit for certain.
[[nodiscard]] bool FitsToLookInside(const std::string& folder);

// listDropIns for folder calls that can only list every entry: the drop-ins among
// what `list` gives. False when the folder can't be listed.
[[nodiscard]] bool ListDropInsWith(bool (*list)(const std::string&, std::vector<FolderEntry>*),
                                   const std::string& folder, std::vector<FolderEntry>* dropIns);

// Every drop-in in the order Strobara reads them: the own folder's, then those
// under modloader at any depth, each group sorted by path compared case-blind.
// Folders whose name starts with '.' and reparse points are not entered, no folder
// twice, and a file found both ways is listed once; the modloader folder is found
// whatever its case. May throw std::bad_alloc.
std::vector<DropIn> FindDropIns(const std::string& ownFolder, const std::string& gameFolder);
