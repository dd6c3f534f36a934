#pragma once

// The one walk of folders, with each loader's way as data: which subfolders it
// enters, how deep, and in which order, each folder once however many links lead
// to it. The module's search, the checker and the stand-in game's loaders walk
// with it; what each does with a folder is its own.

#include "strobara/FolderOs.h"
#include "strobara/PathNames.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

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

// A folder a loader loads plug-ins from, relative to the game folder ("" for it).
struct LoaderFolder {
    const char* path;
    WalkPolicy policy;
};

// Whether a walk of the policy passes over a subfolder of that name.
[[nodiscard]] bool PassesOver(const WalkPolicy& policy, const std::string& name);
// Whether a walk of the policy enters folders `depth` levels below the one it
// begins with (1: those directly inside it).
[[nodiscard]] constexpr bool Reaches(const WalkPolicy& policy, int depth) {
    return depth == 0 || policy.depth == AnyDepth || depth <= policy.depth;
}

// In the order the loader takes them (the overload folder "update" only when its
// ini names it so, as it does by default).
constexpr LoaderFolder UltimateAsiLoaderFolders[] = {{"", OneFolder},
                                                     {"scripts", UltimateAsiLoaderFolder},
                                                     {"plugins", UltimateAsiLoaderFolder},
                                                     {"update", UltimateAsiLoaderFolder}};
// Silent's: the game folder, scripts and scripts\<the exe's name>, nothing else.
constexpr LoaderFolder SilentsAsiLoaderFolders[] = {
    {"", OneFolder}, {"scripts", OneFolder}, {"scripts\\gta_sa", OneFolder}};

// The folder of a loader's table that a walk of it reaches `folder` from (relative
// to the game folder, in lower case, '\\' between names; "" for the game folder),
// and how many levels below it; null when the loader takes nothing from there.
template <std::size_t N>
[[nodiscard]] const LoaderFolder* LoaderFolderOf(const LoaderFolder (&folders)[N],
                                                 const std::string& folder, int* depth) {
    for (const LoaderFolder& taken : folders) {
        const std::string path = taken.path;
        if (folder == path) {
            *depth = 0;
            return &taken;
        }
        if (path.empty() || folder.size() <= path.size() + 1 ||
            folder.compare(0, path.size() + 1, path + '\\') != 0)
            continue;
        int below = 1;
        for (std::size_t at = path.size() + 1; at < folder.size(); ++at)
            below += folder[at] == '\\' ? 1 : 0;
        if (Reaches(taken.policy, below)) {
            *depth = below;
            return &taken;
        }
    }
    return nullptr;
}

// What a walk asks of the one who walks.
class FolderVisitor {
  public:
    // The folder's entries, in `storage` or kept elsewhere; null when the folder
    // can't be listed (it is not visited).
    virtual const std::vector<FolderEntry>* List(const std::string& folder,
                                                 std::vector<FolderEntry>* storage) = 0;
    // Whether to enter a subfolder the policy would enter; a caller that won't
    // may tell why.
    virtual bool Enters(const std::string& path, const FolderEntry& entry) = 0;
    // A folder and its entries. `id`: the folder's, null when not known;
    // `inWalk`: its path below the folder the walk began with ("" for that one).
    virtual void Visit(const std::string& folder, const FolderId* id, const std::string& inWalk,
                       const std::vector<FolderEntry>& entries) = 0;

  protected:
    FolderVisitor() = default;
    FolderVisitor(const FolderVisitor&) = default;
    FolderVisitor& operator=(const FolderVisitor&) = default;
    ~FolderVisitor() = default;
};

struct FolderWalk {
    WalkPolicy policy;
    FolderVisitor* visitor;
    std::uint32_t volume = 0; // of the folders whose id a listing gives
    std::set<FolderId> entered;
};

// A name's path below the folder a walk began with, as Mod Loader writes it: '\\'
// between the names, whatever the system's separator.
[[nodiscard]] std::string InWalk(const std::string& inWalk, const std::string& name);

// Walks a folder given by its path (a link back to it enters it once more, no
// further: its id is not asked).
void WalkFolder(FolderWalk* walk, const std::string& folder);
// Walks a folder met in a listing, unless the walk has entered it already by
// any path, or its visitor won't.
void WalkFolder(FolderWalk* walk, const std::string& path, const FolderEntry& entry);
