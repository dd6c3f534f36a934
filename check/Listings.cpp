/*
 * Answers questions about folders from memory: the first one about a folder lists it through
 * g_folderOs, and later ones reuse that Listing, a failed one included. Changes on disk after that
 * first question are therefore not seen through the same Listings.
 */
#include "Listings.h"

#include "strobara/DropIns.h"

namespace {

// Folds a to z alone; other bytes stay as they are, whatever the locale.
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
        // Where char is signed, byte 0xE9 is -23 and would pass for ASCII without the cast.
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    }
    return false;
}

} // namespace

Listing::Listing(bool listedThere, std::vector<FolderEntry> listedEntries)
    : listed(listedThere), entries(std::move(listedEntries)) {
    // The index holds positions, not pointers, so it stays right when the Listing is moved into
    // the cache.
    byName.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        byName.emplace(Folded(entries[i].name), i);
}

// The folded name narrows the search, and the system's comparison decides. The pointer returned
// points into this Listing's entries.
const FolderEntry* Listing::Find(const std::string& name, bool folder) const {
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

const Listing& Listings::Of(const std::string& folder) const {
    const auto found = read_.find(folder);
    if (found != read_.end())
        return found->second;
    std::vector<FolderEntry> entries;
    const bool listed = g_folderOs.listAll(folder, &entries);
    return read_.emplace(folder, Listing(listed, std::move(entries))).first->second;
}

// Appends to what the caller's vector already holds.
bool Listings::List(const std::string& folder, std::vector<FolderEntry>* entries) const {
    const Listing& listing = Of(folder);
    entries->insert(entries->end(), listing.entries.begin(), listing.entries.end());
    return listing.listed;
}

bool Listings::ListAll(const std::string& folder, std::vector<FolderEntry>* entries) const {
    return List(folder, entries);
}

bool Listings::ListDropIns(const std::string& folder, std::vector<FolderEntry>* entries) const {
    const Listing& listing = Of(folder);
    for (const FolderEntry& entry : listing.entries) {
        if (IsDropInName(entry.name))
            entries->push_back(entry);
    }
    return listing.listed;
}
