#pragma once

// Each folder the checker looks at, listed from the disk once: the install report
// looks in the same folders for copies of Strobara, for IDE files and for drop-ins,
// and a data file of the game may name a thousand files of one folder.

#include "strobara/DropIns.h"
#include "strobara/FolderOs.h"
#include "strobara/FolderWalk.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

struct Listing {
    bool listed = false; // false: the folder is not there or can't be listed
    std::vector<FolderEntry> entries;

    // The entry of that name in any case, a folder or a file; null for none.
    [[nodiscard]] const FolderEntry* Find(const std::string& name, bool folder) const;

  private:
    // By the name with its ASCII letters in upper case, built at the first Find.
    mutable std::unordered_multimap<std::string, std::size_t> byName;
    mutable bool indexed = false;
};

// The folder's listing through g_folderOs.listAll, from the disk the first time.
const Listing& ListingOf(const std::string& folder);

// The entry of that name (any case) in the listing, a folder or a file as asked,
// or "" for none.
inline std::string NamedEntry(const Listing& listing, const char* name, bool folder) {
    const FolderEntry* entry = listing.Find(name, folder);
    return entry != nullptr ? entry->name : "";
}
// The file of that name, or "".
inline std::string NamedFile(const Listing& listing, const char* name) {
    return NamedEntry(listing, name, false);
}
// The folder of that name, or "".
inline std::string NamedFolder(const Listing& listing, const char* name) {
    return NamedEntry(listing, name, true);
}

// Whether two names are one, as the system compares them.
[[nodiscard]] inline bool SameName(const std::string& a, const char* b) {
    return g_folderOs.compareNames(a, b) == 0;
}

// The same listings, for the drop-in search and Mod Loader's settings to list
// folders by.
[[nodiscard]] FolderLists CheckerFolderLists();

// The listings of one check: read from the disk anew by the next (the disk may
// have changed between two checks in one process). No listing handed out before
// may be used after.
void ForgetListings();
