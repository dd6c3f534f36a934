#include "Walk.h"

#include "strobara/DropIns.h"
#include "strobara/FolderOs.h"

#include <set>

namespace {

struct Walk {
    const WalkPolicy& policy;
    const std::function<void(const std::string&, const Listing&)>& visit;
    std::set<FolderId> entered;
    std::uint32_t volume = 0;

    // A link's id is its target's, which may lie on another volume.
    [[nodiscard]] bool IdOf(const std::string& path, const FolderEntry& entry, FolderId* id) const {
        if (entry.reparsePoint)
            return g_folderOs.identify(path, id);
        *id = entry.id;
        id->volume = volume;
        return true;
    }

    void Enter(const std::string& folder, int depth) {
        const Listing& entries = ListingOf(folder);
        if (!policy.subfoldersFirst)
            visit(folder, entries);
        if (policy.depth == AnyDepth || depth < policy.depth) {
            for (const FolderEntry& entry : entries.entries) {
                const std::string path = Join(folder, entry.name);
                FolderId id;
                if (!entry.folder || (policy.passOverSwitchedOff && SwitchedOffName(entry.name)) ||
                    !FitsToLookInside(path) || !IdOf(path, entry, &id) ||
                    !entered.insert(id).second)
                    continue;
                Enter(path, depth + 1);
            }
        }
        if (policy.subfoldersFirst)
            visit(folder, entries);
    }
};

} // namespace

void WalkFolders(const std::string& folder, const WalkPolicy& policy,
                 const std::function<void(const std::string&, const Listing&)>& visit) {
    Walk walk{policy, visit, {}, 0};
    FolderId root;
    if (g_folderOs.identify(folder, &root)) {
        walk.volume = root.volume;
        walk.entered.insert(root);
    }
    walk.Enter(folder, 0);
}
