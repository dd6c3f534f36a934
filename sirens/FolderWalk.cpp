/*
 * Walks a folder tree depth first, handing each folder it lists to the walk's visitor. Both
 * WalkFolder overloads start Enter at depth 0, and Enter calls itself for the subfolders that the
 * policy and the visitor let through. The ids in the walk's entered set are shared by the whole
 * recursion, so links that form a loop can't keep it going.
 */
#include "strobara/FolderWalk.h"

#include "strobara/DropIns.h"

namespace {

// A folder's id: a link's is its target's, which may lie on another volume.
[[nodiscard]] bool IdOf(const FolderWalk& walk, const std::string& path, const FolderEntry& entry,
                        FolderId* id) {
    if (entry.reparsePoint)
        return g_folderOs.identify(path, id);
    *id = entry.id;
    // Set after the copy, which would overwrite it.
    id->volume = walk.volume;
    return true;
}

void Enter(FolderWalk* walk, const std::string& folder, const FolderId* id,
           const std::string& inWalk, int depth) {
    std::vector<FolderEntry> storage;
    // A null listing ends this branch: no Visit, no subfolders.
    const std::vector<FolderEntry>* entries = walk->visitor->List(folder, &storage);
    if (entries == nullptr)
        return;
    const WalkPolicy& policy = walk->policy;
    if (!policy.subfoldersFirst)
        walk->visitor->Visit(folder, id, inWalk, *entries);
    if (Reaches(policy, depth + 1)) {
        for (const FolderEntry& entry : *entries) {
            if (!entry.folder || PassesOver(policy, entry.name))
                continue;
            const std::string path = JoinPath(folder, entry.name);
            // Asked before the id is recorded, so a folder refused here can still be entered by
            // another path.
            if (!walk->visitor->Enters(path, entry))
                continue;
            FolderId sub;
            if (IdOf(*walk, path, entry, &sub) && walk->entered.insert(sub).second)
                Enter(walk, path, &sub, InWalk(inWalk, entry.name), depth + 1);
        }
    }
    if (policy.subfoldersFirst)
        walk->visitor->Visit(folder, id, inWalk, *entries);
}

} // namespace

bool PassesOver(const WalkPolicy& policy, const std::string& name) {
    return policy.passOverSwitchedOff && SwitchedOffName(name);
}

std::string InWalk(const std::string& inWalk, const std::string& name) {
    return inWalk.empty() ? name : inWalk + '\\' + name;
}

void WalkFolder(FolderWalk* walk, const std::string& folder) {
    // No entry, so no id: Visit gets null, and entered doesn't record this folder.
    Enter(walk, folder, nullptr, "", 0);
}

void WalkFolder(FolderWalk* walk, const std::string& path, const FolderEntry& entry) {
    if (!walk->visitor->Enters(path, entry))
        return;
    FolderId id;
    if (IdOf(*walk, path, entry, &id) && walk->entered.insert(id).second)
        Enter(walk, path, &id, "", 0);
}
