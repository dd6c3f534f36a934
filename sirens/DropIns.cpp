#include "DropIns.h"

#include "FolderOs.h"

#include <algorithm>
#include <set>

namespace {

const char Extension[] = ".strobara";

// UTF-16 units of a UTF-8 text: what the system's length limit counts.
std::size_t Utf16Length(const std::string& text) {
    std::size_t units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80)
            ++units;
        if ((c & 0xF8) == 0xF0)
            ++units; // beyond the basic plane: a surrogate pair
    }
    return units;
}

bool FitsThePathLimit(const std::string& path) {
    return Utf16Length(path) < LongestPath;
}

std::string Join(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == g_folderOs.separator)
        return folder + name;
    return folder + g_folderOs.separator + name;
}

// The path as the log shows it: relative to the game folder when inside it.
std::string Shown(const std::string& path, const std::string& gameFolder) {
    const std::string prefix = Join(gameFolder, "");
    if (path.size() > prefix.size() &&
        g_folderOs.compareNames(path.substr(0, prefix.size()), prefix) == 0)
        return path.substr(prefix.size());
    return path;
}

struct Search {
    explicit Search(const std::string& game) : gameFolder(game) {}

    const std::string& gameFolder;
    bool ownFolderKnown = false;
    FolderId ownFolder;
    std::string ownPath;
    std::set<FolderId> entered;
    std::vector<DropIn> found;

    void Add(DropInKind kind, const std::string& path, std::uint64_t size) {
        found.push_back({kind, path, Shown(path, gameFolder), size});
    }

    // The drop-ins of one folder; with `walk`, its subfolders' too, at any depth.
    void Folder(const std::string& folder, bool walk) {
        std::vector<FolderEntry> entries;
        if (!g_folderOs.list(folder, &entries))
            return;
        for (const FolderEntry& entry : entries) {
            const std::string path = Join(folder, entry.name);
            if (entry.folder) {
                if (IsDropInName(entry.name))
                    Add(DropInKind::FolderOfThatName, path, 0);
                if (walk)
                    Subfolder(path, entry);
            } else if (IsDropInName(entry.name)) {
                Add(FitsThePathLimit(path) ? DropInKind::File : DropInKind::PathTooLong, path,
                    entry.size);
            }
        }
    }

    void Subfolder(const std::string& path, const FolderEntry& entry) {
        // Mod Loader's way of switching a mod off; and a link may lead anywhere,
        // round in a loop too.
        if (entry.name[0] == '.' || entry.reparsePoint)
            return;
        // Room for the listing's "\*" too.
        if (Utf16Length(path) + 2 >= LongestPath) {
            Add(DropInKind::FolderTooLong, path, 0);
            return;
        }
        Walk(path);
    }

    void Walk(const std::string& folder) {
        FolderId id;
        if (g_folderOs.identify(folder, &id)) {
            if (!entered.insert(id).second)
                return;
            // Strobara's own folder: its drop-ins come first already.
            if (ownFolderKnown && id == ownFolder)
                return WalkSubfoldersOnly(folder);
        } else if (g_folderOs.compareNames(folder, ownPath) == 0) {
            return WalkSubfoldersOnly(folder);
        }
        Folder(folder, true);
    }

    void WalkSubfoldersOnly(const std::string& folder) {
        std::vector<FolderEntry> entries;
        if (!g_folderOs.list(folder, &entries))
            return;
        for (const FolderEntry& entry : entries) {
            if (entry.folder)
                Subfolder(Join(folder, entry.name), entry);
        }
    }
};

void SortByPath(std::vector<DropIn>::iterator first, std::vector<DropIn>::iterator last) {
    std::stable_sort(first, last, [](const DropIn& a, const DropIn& b) {
        return g_folderOs.compareNames(a.path, b.path) < 0;
    });
}

} // namespace

bool IsDropInName(const std::string& name) {
    const std::size_t length = sizeof Extension - 1;
    return name.size() > length &&
           g_folderOs.compareNames(name.substr(name.size() - length), Extension) == 0;
}

std::vector<DropIn> FindDropIns(const std::string& ownFolder, const std::string& gameFolder) {
    Search search(gameFolder);
    search.ownPath = ownFolder;
    search.ownFolderKnown = g_folderOs.identify(ownFolder, &search.ownFolder);
    search.Folder(ownFolder, false);
    const std::size_t own = search.found.size();
    SortByPath(search.found.begin(), search.found.end());

    search.Walk(Join(gameFolder, "modloader"));
    SortByPath(search.found.begin() + static_cast<std::ptrdiff_t>(own), search.found.end());
    return search.found;
}
