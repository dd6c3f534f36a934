#pragma once

// The one walk of the checker's folders, with each loader's way as data: which
// subfolders it enters, how deep, and in which order. Every folder is taken once,
// however many links lead to it.

#include "Listings.h"

#include <functional>
#include <string>

constexpr int AnyDepth = -1;

struct WalkPolicy {
    bool subfoldersFirst;     // a folder's subfolders are taken before its own files
    int depth;                // levels of subfolders: 0, 1 or AnyDepth
    bool passOverSwitchedOff; // names that start with '.' or '*', as Mod Loader does
};

// A folder alone: the game folder, as every ASI loader takes it.
constexpr WalkPolicy OneFolder{false, 0, false};
// Ultimate ASI Loader's scripts, plugins and update: each folder directly inside
// (a dot folder or a link too) before the folder itself.
constexpr WalkPolicy UltimateAsiLoaderFolder{true, 1, false};
// A mod, as Mod Loader takes it: its files, then its folders at any depth, links
// followed, '.' and '*' names passed over.
constexpr WalkPolicy ModLoaderMod{false, AnyDepth, true};

// Calls `visit` with each folder and its listing, in the order the policy takes
// them. A folder whose path is too long to look inside is not entered, as the
// module does not enter it.
void WalkFolders(const std::string& folder, const WalkPolicy& policy,
                 const std::function<void(const std::string&, const Listing&)>& visit);
