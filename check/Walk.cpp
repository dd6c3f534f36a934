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
    // Asking a folder for its id costs as much as listing it under Wine: the
    // game's volume is asked once, and a walk's own root is not (a link back to
    // it enters it once more, no further).
    static const std::uint32_t volume = [&folder] {
        FolderId root;
        return g_folderOs.identify(folder, &root) ? root.volume : 0;
    }();
    Walk walk{policy, visit, {}, volume};
    walk.Enter(folder, 0);
}
