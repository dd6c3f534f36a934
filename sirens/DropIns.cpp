#include "strobara/DropIns.h"

#include "strobara/FolderOs.h"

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

enum class PathFit { Fits, TooLong, MayBeTooLong };

// `room`: what the system's call adds to the path (a listing's "\*").
[[nodiscard]] PathFit FitOf(const std::string& path, std::size_t room) {
    const std::size_t length = Utf16Length(path) + room;
    if (length + g_folderOs.pathSlack < LongestPath)
        return PathFit::Fits;
    return g_folderOs.pathSlack == 0 ? PathFit::TooLong : PathFit::MayBeTooLong;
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
    std::uint32_t volume = 0; // modloader's: a walk that enters no link stays on it
    bool ownFolderKnown = false;
    FolderId ownFolder;
    std::string ownPath;
    std::set<FolderId> entered; // a hostile tree may hold a great many
    std::vector<DropIn> found;

    void Add(DropInKind kind, const std::string& path, std::uint64_t size) {
        found.push_back({kind, path, Shown(path, gameFolder), size});
    }

    void Entry(const std::string& path, const FolderEntry& entry) {
        if (!IsDropInName(entry.name))
            return;
        if (entry.folder) {
            Add(DropInKind::FolderOfThatName, path, 0);
            return;
        }
        const PathFit fit = FitOf(path, 0);
        Add(fit == PathFit::Fits      ? DropInKind::File
            : fit == PathFit::TooLong ? DropInKind::PathTooLong
                                      : DropInKind::PathMayBeTooLong,
            path, entry.size);
    }

    void OwnFolder(const std::string& folder) {
        std::vector<FolderEntry> entries;
        if (!g_folderOs.listDropIns(folder, &entries))
            return;
        for (const FolderEntry& entry : entries)
            Entry(Join(folder, entry.name), entry);
    }

    // A folder under modloader with its subfolders, at any depth, each once.
    void Enter(const std::string& folder, const FolderId& id) {
        if (!entered.insert(id).second)
            return;
        // Strobara's own folder: its drop-ins come first already.
        const bool own =
            ownFolderKnown ? id == ownFolder : g_folderOs.compareNames(folder, ownPath) == 0;
        std::vector<FolderEntry> entries;
        if (!g_folderOs.list(folder, &entries)) {
            Add(DropInKind::FolderNotListed, folder, 0);
            return;
        }
        for (const FolderEntry& entry : entries) {
            const std::string path = Join(folder, entry.name);
            if (!own)
                Entry(path, entry);
            // Mod Loader's way of switching a mod off; and a link may lead anywhere,
            // round in a loop too.
            if (!entry.folder || entry.name[0] == '.' || entry.reparsePoint)
                continue;
            // Room for the listing's "\*" too.
            const PathFit fit = FitOf(path, 2);
            if (fit != PathFit::Fits) {
                Add(fit == PathFit::TooLong ? DropInKind::FolderTooLong
                                            : DropInKind::FolderMayBeTooLong,
                    path, 0);
                continue;
            }
            FolderId child = entry.id;
            child.volume = volume;
            Enter(path, child);
        }
    }
};

// Sorted through pointers: moving whole drop-ins about costs a lot of code.
void SortByPath(std::vector<DropIn>* found, std::size_t from) {
    std::vector<DropIn*> order;
    for (std::size_t i = from; i < found->size(); ++i)
        order.push_back(&(*found)[i]);
    std::sort(order.begin(), order.end(), [](const DropIn* a, const DropIn* b) {
        return g_folderOs.compareNames(a->path, b->path) < 0;
    });
    std::vector<DropIn> sorted;
    sorted.reserve(order.size());
    for (DropIn* dropIn : order)
        sorted.push_back(std::move(*dropIn));
    std::move(sorted.begin(), sorted.end(), found->begin() + static_cast<std::ptrdiff_t>(from));
}

} // namespace

bool IsDropInName(const std::string& name) {
    const std::size_t length = sizeof Extension - 1;
    return name.size() > length &&
           g_folderOs.compareNames(name.substr(name.size() - length), Extension) == 0;
}

bool FitsToLookInside(const std::string& folder) {
    return FitOf(folder, 2) == PathFit::Fits;
}

std::vector<DropIn> FindDropIns(const std::string& ownFolder, const std::string& gameFolder) {
    Search search(gameFolder);
    search.OwnFolder(ownFolder);
    const std::size_t own = search.found.size();
    SortByPath(&search.found, 0);

    // Without a modloader folder, as most games are, this is all it costs.
    const std::string modloader = g_folderOs.onDisk(Join(gameFolder, "modloader"));
    FolderId root;
    if (!g_folderOs.identify(modloader, &root))
        return search.found;
    search.volume = root.volume;
    search.ownPath = ownFolder;
    search.ownFolderKnown = g_folderOs.identify(ownFolder, &search.ownFolder);
    search.Enter(modloader, root);
    SortByPath(&search.found, own);
    return search.found;
}
