#pragma once

// The folders one check looks into, each listed from the disk once: the install
// report looks in the same folders for copies of Strobara, for IDE files and for
// drop-ins, and a data file of the game may name a thousand files of one folder.
// The listings belong to the check that read them: two checks in one process each
// see the disk as it is when they look.

#include "strobara/DropIns.h"
#include "strobara/FolderOs.h"

#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class Listing {
  public:
    Listing() = default;
    Listing(bool listed, std::vector<FolderEntry> entries);

    bool listed = false; // false: the folder is not there or can't be listed
    std::vector<FolderEntry> entries;

    // The entry of that name in any case, a folder or a file; null for none.
    [[nodiscard]] const FolderEntry* Find(const std::string& name, bool folder) const;

  private:
    // By the name with its ASCII letters in upper case.
    std::unordered_multimap<std::string, std::size_t> byName;
};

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

// The listings of one check, each folder read at its first ask and kept while the
// check lasts: the disk as the check sees it. The search and Mod Loader's settings
// list their folders by it too.
class Listings final : public FolderLister {
  public:
    Listings() = default;
    Listings(const Listings&) = delete;
    Listings& operator=(const Listings&) = delete;

    [[nodiscard]] const Listing& Of(const std::string& folder) const;

    bool List(const std::string& folder, std::vector<FolderEntry>* entries) const override;
    bool ListAll(const std::string& folder, std::vector<FolderEntry>* entries) const override;
    bool ListDropIns(const std::string& folder, std::vector<FolderEntry>* entries) const override;

  private:
    // What the disk holds does not change while a check looks at it, so a listing
    // read later is the one it would have read first.
    mutable std::map<std::string, Listing> read_;
};
