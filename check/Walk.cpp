/*
 * Drives the shared folder walk with the checker's listings, through a visitor that tells the walk
 * what a folder holds, whether to go into an entry, and what to do with a folder it takes. The
 * visitor keeps references only, so the listings and both callbacks must outlive the call; they
 * do, as the walk ends before WalkFolders returns.
 */
#include "Walk.h"

#include "strobara/DropIns.h"
#include "strobara/FolderOs.h"

namespace {

struct ListingsVisitor final : FolderVisitor {
    ListingsVisitor(const Listings& l,
                    const std::function<void(const std::string&, const Listing&)>& v,
                    const std::function<void(const std::string&)>& d)
        : listings(l), visit(v), device(d) {}

    const Listings& listings;
    const std::function<void(const std::string&, const Listing&)>& visit;
    const std::function<void(const std::string&)>& device;

    // The walk's own buffer stays unused: the pointer leads into the listings, and null stands for
    // a folder that could not be listed.
    const std::vector<FolderEntry>* List(const std::string& folder,
                                         std::vector<FolderEntry>*) override {
        const Listing& listing = listings.Of(folder);
        return listing.listed ? &listing.entries : nullptr;
    }
    bool Enters(const std::string& path, const FolderEntry& entry) override {
        // The device test comes first, so such a name is reported even when its path is also too
        // long.
        if (!DeviceNameOf(entry.name).empty()) {
            if (device)
                device(path);
            return false;
        }
        return FitsToLookInside(path);
    }
    void Visit(const std::string& folder, const FolderId*, const std::string&,
               const std::vector<FolderEntry>&) override {
        visit(folder, listings.Of(folder));
    }
};

} // namespace

std::uint32_t GameVolume(const std::string& game) {
    FolderId root;
    return g_folderOs.identify(game, &root) ? root.volume : 0;
}

void WalkFolders(const Listings& listings, const std::string& folder, const WalkPolicy& policy,
                 std::uint32_t volume,
                 const std::function<void(const std::string&, const Listing&)>& visit,
                 const std::function<void(const std::string&)>& device) {
    ListingsVisitor visitor(listings, visit, device);
    FolderWalk walk{policy, &visitor, volume, {}};
    WalkFolder(&walk, folder);
}
