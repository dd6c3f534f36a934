#include "Listings.h"

#include "strobara/DropIns.h"

#include <map>

namespace {

std::string Folded(const std::string& name) {
    std::string folded = name;
    for (char& c : folded) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return folded;
}

[[nodiscard]] bool BeyondAscii(const std::string& name) {
    for (char c : name) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    }
    return false;
}

std::map<std::string, Listing>& Listings() {
    static std::map<std::string, Listing> listings;
    return listings;
}

} // namespace

void ForgetListings() {
    Listings().clear();
}

namespace {

[[nodiscard]] bool ListFromListings(const std::string& folder, std::vector<FolderEntry>* entries) {
    const Listing& listing = ListingOf(folder);
    entries->insert(entries->end(), listing.entries.begin(), listing.entries.end());
    return listing.listed;
}

[[nodiscard]] bool ListDropInsFromListings(const std::string& folder,
                                           std::vector<FolderEntry>* entries) {
    return ListDropInsWith(ListFromListings, folder, entries);
}

} // namespace

const FolderEntry* Listing::Find(const std::string& name, bool folder) const {
    if (!indexed) {
        byName.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i)
            byName.emplace(Folded(entries[i].name), i);
        indexed = true;
    }
    const auto [first, last] = byName.equal_range(Folded(name));
    for (auto at = first; at != last; ++at) {
        const FolderEntry& entry = entries[at->second];
        if (entry.folder == folder && g_folderOs.compareNames(entry.name, name) == 0)
            return &entry;
    }
    // Letters beyond ASCII fold as the system folds them: asked one by one.
    if (BeyondAscii(name)) {
        for (const FolderEntry& entry : entries) {
            if (entry.folder == folder && g_folderOs.compareNames(entry.name, name) == 0)
                return &entry;
        }
    }
    return nullptr;
}

const Listing& ListingOf(const std::string& folder) {
    std::map<std::string, Listing>& listings = Listings();
    const auto found = listings.find(folder);
    if (found != listings.end())
        return found->second;
    Listing& listing = listings[folder];
    listing.listed = g_folderOs.listAll(folder, &listing.entries);
    return listing;
}

FolderLists CheckerFolderLists() {
    return {ListFromListings, ListDropInsFromListings};
}
