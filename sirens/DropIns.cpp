#include "strobara/DropIns.h"

#include "strobara/DataFileOs.h"
#include "strobara/FolderOs.h"
#include "strobara/FolderWalk.h"
#include "strobara/PathNames.h"
#include "strobara/Text.h"

#include <algorithm>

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

// The path as the log shows it: relative to the game folder when inside it.
// Its control characters escaped: a name may hold a line end on a Linux disk.
std::string Shown(const std::string& path, const std::string& gameFolder) {
    const std::string prefix = JoinPath(gameFolder, "");
    if (path.size() > prefix.size() &&
        g_folderOs.compareNames(path.substr(0, prefix.size()), prefix) == 0)
        return WithControlsEscaped(path.substr(prefix.size()));
    return WithControlsEscaped(path);
}

// The search of Strobara's own folder, and of the mods Mod Loader uses, each
// walked as Mod Loader walks it.
struct Search final : FolderVisitor {
    Search(const std::string& game, const FolderLists& lists) : gameFolder(game), lists(lists) {}

    const std::string& gameFolder;
    const FolderLists& lists;
    bool ownFolderKnown = false;
    FolderId ownFolder;
    std::string ownPath;
    const ModSelection* selection = nullptr;
    std::string mod; // the one walked
    std::vector<DropIn> found;

    DropIn& Add(DropInKind kind, const std::string& path, std::uint64_t size) {
        found.push_back({kind, path, Shown(path, gameFolder), size, {}, {}, {}});
        return found.back();
    }

    void Entry(const std::string& path, const FolderEntry& entry) {
        if (!IsDropInName(entry.name))
            return;
        if (!entry.folder && !DeviceNameOf(entry.name).empty()) {
            Add(DropInKind::DeviceName, path, 0);
            return;
        }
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

    // Strobara's own folder; `inMod`, when Mod Loader loaded it from a mod: the
    // mod's name and the folder's path inside it, whose rules the lists beside it
    // obey as every list of that mod does.
    void OwnFolder(const std::string& folder, const ModSelection* rules, const std::string& ownMod,
                   const std::string& inMod) {
        std::vector<FolderEntry> entries;
        if (!lists.listDropIns(folder, &entries))
            return;
        for (const FolderEntry& entry : entries) {
            const std::string path = JoinPath(folder, entry.name);
            if (rules != nullptr && !entry.folder) {
                const ModChoice file = ModFileChoice(*rules, InWalk(inMod, entry.name));
                if (file.verdict != ModVerdict::On) {
                    PassedOver(path, entry.size, ownMod, file);
                    continue;
                }
            }
            Entry(path, entry);
        }
    }

    void PassedOver(const std::string& path, std::uint64_t size, const std::string& inMod,
                    const ModChoice& choice) {
        DropIn& passed = Add(DropInKind::PassedOver, path, size);
        passed.mod = inMod;
        passed.choice = choice;
    }

    // The lists of a mod Mod Loader doesn't use, named for the log: only those at
    // its top, so that a large switched-off mod costs no walk.
    void PassOver(const std::string& folder, const std::string& inMod, const ModChoice& choice) {
        std::vector<FolderEntry> entries;
        if (!lists.listDropIns(folder, &entries))
            return;
        for (const FolderEntry& entry : entries) {
            if (!entry.folder) {
                PassedOver(JoinPath(folder, entry.name), entry.size, inMod, choice);
            }
        }
    }

    // The mods: the folders directly under modloader that Mod Loader uses.
    // `entries`: modloader's, listed once for the settings and the mods.
    void Modloader(const std::string& folder, const std::vector<FolderEntry>& entries,
                   FolderWalk* walk) {
        for (const FolderEntry& entry : entries) {
            const std::string path = JoinPath(folder, entry.name);
            if (!entry.folder) {
                // Mod Loader takes a mod's files only.
                if (IsDropInName(entry.name))
                    Add(DropInKind::OutsideAMod, path, entry.size);
                continue;
            }
            if (SwitchedOffName(entry.name))
                continue;
            const ModChoice choice = selection->Mod(entry.name);
            if (choice.verdict == ModVerdict::OutsideCodePage) {
                PassedOver(path, 0, entry.name, choice); // the folder, once
                continue;
            }
            if (choice.verdict != ModVerdict::On) {
                PassOver(path, entry.name, choice);
                continue;
            }
            mod = entry.name;
            WalkFolder(walk, path, entry);
        }
    }

    // The folder's entries; a folder that can't be listed is told.
    const std::vector<FolderEntry>* List(const std::string& folder,
                                         std::vector<FolderEntry>* entries) override {
        if (lists.list(folder, entries))
            return entries;
        Add(DropInKind::FolderNotListed, folder, 0);
        return nullptr;
    }

    // A folder of a mod, if Mod Loader can read its name, it is no device and its
    // path leaves room to look inside.
    bool Enters(const std::string& path, const FolderEntry& entry) override {
        if (!selection->Readable(entry.name)) {
            PassedOver(path, 0, mod, {ModVerdict::OutsideCodePage, ""});
            return false;
        }
        // Its listing would open the device.
        if (!DeviceNameOf(entry.name).empty()) {
            Add(DropInKind::FolderDeviceName, path, 0);
            return false;
        }
        // Room for the listing's "\*" too.
        const PathFit fit = FitOf(path, 2);
        if (fit != PathFit::Fits) {
            Add(fit == PathFit::TooLong ? DropInKind::FolderTooLong
                                        : DropInKind::FolderMayBeTooLong,
                path, 0);
            return false;
        }
        return true;
    }

    // A folder of the mod walked. `inMod`: its path inside the mod.
    void Visit(const std::string& folder, const FolderId* id, const std::string& inMod,
               const std::vector<FolderEntry>& entries) override {
        // Strobara's own folder: its drop-ins come first already.
        const bool own = ownFolderKnown && id != nullptr
                             ? *id == ownFolder
                             : g_folderOs.compareNames(folder, ownPath) == 0;
        if (own)
            return;
        for (const FolderEntry& entry : entries) {
            const std::string path = JoinPath(folder, entry.name);
            if (!entry.folder && IsDropInName(entry.name)) {
                const ModChoice file = ModFileChoice(*selection, InWalk(inMod, entry.name));
                if (file.verdict != ModVerdict::On) {
                    PassedOver(path, entry.size, mod, file);
                    continue;
                }
            }
            Entry(path, entry);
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

[[nodiscard]] bool FileIsThere(const std::string& path) {
    return OpenDataFile(path).verdict != OpenVerdict::Missing;
}

// Where Mod Loader is, as the game shows it; its loaders can't be known here.
[[nodiscard]] ModLoaderPlace ModLoaderOf(const std::string& game, const std::string& modloader,
                                         const GameStart& start) {
    ModLoaderPlace place;
    place.loadedAlready = start.moduleLoaded != nullptr && start.moduleLoaded("modloader.asi");
    place.inGameFolder = FileIsThere(JoinPath(game, "modloader.asi"));
    place.inModloader = FileIsThere(JoinPath(modloader, "modloader.asi"));
    return place;
}

// An ini file of Mod Loader's, read whole as Mod Loader reads it; false when it
// can't be opened or read.
[[nodiscard]] bool ReadIniFile(const std::string& path, const PresentMods& present,
                               ModLoaderIni* ini) {
    const OpenDataFile file(path);
    ModLoaderIniParser parser(&present);
    if (!file.Opened() || ReadPieces(file.file, [&](const char* chunk, std::size_t got) {
                              parser.Feed(chunk, got);
                              return true;
                          }) != 0)
        return false;
    *ini = parser.Finish();
    return true;
}

} // namespace

bool IsRead(DropInKind kind) {
    switch (kind) {
    case DropInKind::File:
    case DropInKind::FolderOfThatName:
    case DropInKind::PathTooLong:
    case DropInKind::PathMayBeTooLong:
    case DropInKind::DeviceName:
        return true;
    case DropInKind::FolderTooLong:
    case DropInKind::FolderMayBeTooLong:
    case DropInKind::FolderNotListed:
    case DropInKind::PassedOver:
    case DropInKind::OutsideAMod:
    case DropInKind::ModLoaderAbsent:
    case DropInKind::FolderDeviceName:
    case DropInKind::SettingsWarning:
        return false;
    }
    return false;
}

bool SwitchedOffName(const std::string& name) {
    return !name.empty() && (name[0] == '.' || name[0] == '*');
}

namespace {

ModSelection ReadSettings(const std::string& modloader, const GameStart& given,
                          ModloaderListing* listing, const FolderLists& lists) {
    // Mod Loader reads names in the system's code page.
    GameStart start = given;
    if (start.inCodePage == nullptr)
        start.inCodePage = g_folderOs.inCodePage;
    // The mods there, as Mod Loader reads their names: what the settings keep.
    listing->listed = lists.list(modloader, &listing->entries);
    PresentMods present;
    for (const FolderEntry& mod : listing->entries) {
        std::string ansi = mod.name;
        if (mod.folder && (start.inCodePage == nullptr || start.inCodePage(mod.name, &ansi)))
            present.Add(ansi);
    }
    ModLoaderIni ini;
    // Mod Loader copies its defaults when modloader.ini is missing.
    SettingsFile file = SettingsFile::ModloaderIni;
    if (!ReadIniFile(JoinPath(modloader, "modloader.ini"), present, &ini)) {
        file = SettingsFile::Defaults;
        static_cast<void>(
            ReadIniFile(JoinPath(JoinPath(modloader, ".data"), "modloader.ini.0"), present, &ini));
    }
    std::vector<ModLoaderIni> profiles;
    const std::string folder = JoinPath(modloader, ".profiles");
    std::vector<FolderEntry> entries;
    // Every file, as Mod Loader reads them, in the order the folder lists them.
    if (g_folderOs.listAll(folder, &entries)) {
        for (const FolderEntry& entry : entries) {
            ModLoaderIni profile;
            // Mod Loader's scan passes over a name that starts with '.'.
            if (!entry.folder && EndsWithName(entry.name, ".ini") &&
                DeviceNameOf(entry.name).empty() && !SwitchedOffName(entry.name) &&
                ReadIniFile(JoinPath(folder, entry.name), present, &profile))
                profiles.push_back(std::move(profile));
        }
    }
    return ModSelection(std::move(ini), std::move(profiles), start, file);
}

ModSelection ReadModSelection(const std::string& modloader, const GameStart& start,
                              ModloaderListing* listing, const FolderLists& lists) {
    try {
        return ReadSettings(modloader, start, listing, lists);
    } catch (const std::bad_alloc&) {
        throw SettingsOutOfMemory();
    }
}

} // namespace

FolderLists SystemFolderLists() {
    return {g_folderOs.list, g_folderOs.listDropIns};
}

ModChoice ModFileChoice(const ModSelection& selection, const std::string& pathInMod) {
    // Mod Loader's scan passes over a file's name as it does a folder's.
    if (SwitchedOffName(NameOf(pathInMod)))
        return {ModVerdict::NameSkipped, ""};
    return selection.File(pathInMod);
}

bool ModLoaderRuns(const ModLoaderPlace& place) {
    return place.loadedAlready || (place.inGameFolder && place.asiLoader != Known::No) ||
           (place.inModloader && place.ualLoadsModloaderFolder != Known::No);
}

bool IsDropInName(const std::string& name) {
    return EndsWithName(name, Extension);
}

std::string DeviceNameOf(const std::string& name) {
    // Windows looks at the name before its first dot, less the blanks at its end.
    std::size_t end = name.find_first_of(".:");
    if (end == std::string::npos)
        end = name.size();
    while (end > 0 && name[end - 1] == ' ')
        --end;
    std::string base;
    for (std::size_t i = 0; i < end; ++i) {
        const char c = name[i];
        base += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    for (const char* device : {"CON", "PRN", "AUX", "NUL"}) {
        if (base == device)
            return base;
    }
    const std::string port = base.substr(0, 3);
    if (port != "COM" && port != "LPT")
        return "";
    if (base.size() == 4 && base[3] >= '1' && base[3] <= '9')
        return base;
    // The superscript digits, in UTF-8.
    for (const char* digit : {"\xC2\xB9", "\xC2\xB2", "\xC2\xB3"}) {
        if (base.size() == 5 && base.compare(3, 2, digit) == 0)
            return base;
    }
    return "";
}

std::string DeviceNameReason(const std::string& path) {
    return "Windows keeps the name " + DeviceNameOf(NameOf(path)) + " for a device";
}

bool FitsToLookInside(const std::string& folder) {
    return FitOf(folder, 2) == PathFit::Fits;
}

ModLoaderSettings ReadModLoaderSettings(const std::string& modloader, const GameStart& start,
                                        const FolderLists& lists) {
    ModLoaderSettings read;
    read.modloader = modloader;
    read.selection.reset(new ModSelection(ReadModSelection(modloader, start, &read.mods, lists)));
    return read;
}

std::vector<DropIn> FindDropIns(const std::string& ownFolder, const std::string& gameFolder,
                                const GameStart& start, const ModLoaderSettings* read,
                                const FolderLists& lists) {
    Search search(gameFolder, lists);
    // Without a modloader folder, as most games are, Strobara's own folder is all it
    // reads.
    const std::string modloader = g_folderOs.onDisk(JoinPath(gameFolder, "modloader"));
    FolderId root;
    const bool modloaderThere = g_folderOs.identify(modloader, &root);
    // Without Mod Loader the game uses no mod. Only Mod Loader loads a plug-in
    // from a folder under modloader: there, Strobara's own folder tells it runs.
    const std::string modloaderPrefix = JoinPath(modloader, "");
    const bool loadedByModLoader =
        modloaderThere && ownFolder.size() > modloaderPrefix.size() &&
        g_folderOs.compareNames(ownFolder.substr(0, modloaderPrefix.size()), modloaderPrefix) == 0;
    if (!modloaderThere ||
        (!loadedByModLoader && !ModLoaderRuns(ModLoaderOf(gameFolder, modloader, start)))) {
        search.OwnFolder(ownFolder, nullptr, "", "");
        SortByPath(&search.found, 0);
        if (modloaderThere)
            search.Add(DropInKind::ModLoaderAbsent, modloader, 0);
        return search.found;
    }
    // modloader listed once, for the settings and the walk of the mods.
    // Read here unless the caller read them for this folder.
    ModLoaderSettings readHere;
    if (read == nullptr || read->selection == nullptr || read->modloader != modloader) {
        readHere = ReadModLoaderSettings(modloader, start, lists);
        read = &readHere;
    }
    const ModloaderListing& mods = read->mods;
    const ModSelection& selection = *read->selection;
    // Loaded from a mod: the mod's name, and the folder's path inside it.
    std::string ownMod, inMod;
    if (loadedByModLoader) {
        const std::string inside = ownFolder.substr(modloaderPrefix.size());
        const std::size_t slash = inside.find_first_of("/\\");
        ownMod = inside.substr(0, slash);
        inMod = slash == std::string::npos ? "" : inside.substr(slash + 1);
    }
    search.OwnFolder(ownFolder, loadedByModLoader ? &selection : nullptr, ownMod, inMod);
    const std::size_t own = search.found.size();
    SortByPath(&search.found, 0);
    for (const std::string& warning : selection.Warnings())
        search.found.push_back(
            {DropInKind::SettingsWarning, modloader, NameOf(modloader), 0, {}, {}, warning});
    search.selection = &selection;
    search.ownPath = ownFolder;
    search.ownFolderKnown = g_folderOs.identify(ownFolder, &search.ownFolder);
    // A folder linked from two mods, or back to modloader, is walked once.
    FolderWalk walk{ModLoaderMod, &search, root.volume, {root}};
    if (mods.listed)
        search.Modloader(modloader, mods.entries, &walk);
    else
        search.Add(DropInKind::FolderNotListed, modloader, 0);
    SortByPath(&search.found, own);
    return search.found;
}
