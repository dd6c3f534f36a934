#include "strobara/DropIns.h"

#include "ListRule.h"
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

// Whether the path lies inside the folder (not the folder itself), as the system
// compares names.
[[nodiscard]] bool Inside(const std::string& path, const std::string& folder) {
    const std::string prefix = JoinPath(folder, "");
    return path.size() > prefix.size() &&
           g_folderOs.compareNames(path.substr(0, prefix.size()), prefix) == 0;
}

// The search of Strobara's own folder, and of the mods Mod Loader uses, each
// walked as Mod Loader walks it, taking the rule's steps at each name.
using namespace listrule;

struct Search final : FolderVisitor {
    Search(const std::string& game, const FolderLister& folders)
        : gameFolder(game), folders(folders) {}

    const std::string& gameFolder;
    const FolderLister& folders;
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

    // What a step made of a name: nothing when it goes on past a folder.
    void Record(const Step& step, const std::string& path, const FolderEntry& entry,
                const std::string& inMod) {
        const bool sized = !entry.folder && step.kind != DropInKind::DeviceName;
        DropIn& dropIn = Add(step.kind, path, sized ? entry.size : 0);
        dropIn.mod = inMod;
        dropIn.choice = step.choice;
    }

    // Strobara's own folder; `inMod`, when Mod Loader loaded it from a mod: the
    // mod's name and the folder's path inside it, whose rules the lists beside it
    // obey as every list of that mod does.
    void OwnFolder(const std::string& folder, const ModSelection* rules, const ModPlace& place) {
        std::vector<FolderEntry> entries;
        if (!folders.ListDropIns(folder, &entries))
            return;
        for (const FolderEntry& entry : entries) {
            const std::string path = JoinPath(folder, entry.name);
            const Step step =
                rules != nullptr ? AtFileInMod(*rules, path, entry, InWalk(place.inMod, entry.name))
                                 : AtListFile(path, entry);
            Record(step, path, entry, place.mod);
        }
    }

    // The lists of a mod Mod Loader doesn't use, named for the log: only those at
    // its top, so that a large switched-off mod costs no walk.
    void PassOverMod(const std::string& folder, const std::string& inMod, const ModChoice& choice) {
        std::vector<FolderEntry> entries;
        if (!folders.ListDropIns(folder, &entries))
            return;
        for (const FolderEntry& entry : entries) {
            if (!entry.folder)
                Record({DropInKind::PassedOver, choice}, JoinPath(folder, entry.name), entry,
                       inMod);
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
            const Step step = AtMod(*selection, entry.name);
            // Its scan never lists a name passed over so: nor is it named.
            if (step.choice.verdict == ModVerdict::NameSkipped)
                continue;
            // A name it can't read is told once, by the folder.
            if (step.choice.verdict == ModVerdict::OutsideCodePage) {
                Record(step, path, entry, entry.name);
                continue;
            }
            if (!step.GoesOn()) {
                PassOverMod(path, entry.name, step.choice);
                continue;
            }
            mod = entry.name;
            WalkFolder(walk, path, entry);
        }
    }

    // The folder's entries; a folder that can't be listed is told.
    const std::vector<FolderEntry>* List(const std::string& folder,
                                         std::vector<FolderEntry>* entries) override {
        if (folders.List(folder, entries))
            return entries;
        Add(DropInKind::FolderNotListed, folder, 0);
        return nullptr;
    }

    // A folder of a mod, as the rule's step at it decides; one it stops at is told,
    // but for a name Mod Loader's scan passes over (the walk never meets those).
    bool Enters(const std::string& path, const FolderEntry& entry) override {
        const Step step = AtFolderInMod(*selection, path, entry);
        if (step.GoesOn())
            return true;
        if (step.choice.verdict != ModVerdict::NameSkipped)
            Record(step, path, entry, mod);
        return false;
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
            if (!IsDropInName(entry.name))
                continue;
            const std::string path = JoinPath(folder, entry.name);
            Record(AtFileInMod(*selection, path, entry, InWalk(inMod, entry.name)), path, entry,
                   mod);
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
    place.loadedAlready = ModuleLoadedAtStart(start, "modloader.asi");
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

struct SystemLister final : FolderLister {
    bool List(const std::string& folder, std::vector<FolderEntry>* entries) const override {
        return g_folderOs.list(folder, entries);
    }
    bool ListAll(const std::string& folder, std::vector<FolderEntry>* entries) const override {
        return g_folderOs.listAll(folder, entries);
    }
    bool ListDropIns(const std::string& folder, std::vector<FolderEntry>* entries) const override {
        return g_folderOs.listDropIns(folder, entries);
    }
};

} // namespace

namespace listrule {

std::string Shown(const std::string& path, const std::string& gameFolder) {
    const std::string prefix = JoinPath(gameFolder, "");
    if (path.size() > prefix.size() &&
        g_folderOs.compareNames(path.substr(0, prefix.size()), prefix) == 0)
        return WithControlsEscaped(path.substr(prefix.size()));
    return WithControlsEscaped(path);
}

// At a file whose name ends in .strobara, Strobara's: a name Windows keeps for a
// device is never opened (its read may never end); a folder of that name is no
// list; a path too long for the system's calls can't be opened.
Step AtListFile(const std::string& path, const FolderEntry& entry) {
    if (!entry.folder && !DeviceNameOf(entry.name).empty())
        return {DropInKind::DeviceName, {}};
    if (entry.folder)
        return {DropInKind::FolderOfThatName, {}};
    const PathFit fit = FitOf(path, 0);
    return {fit == PathFit::Fits      ? DropInKind::File
            : fit == PathFit::TooLong ? DropInKind::PathTooLong
                                      : DropInKind::PathMayBeTooLong,
            {}};
}

// At a folder directly under modloader, Mod Loader's: its scan passes over a name
// that starts with '.' or '*'; then its selection decides (a name outside the
// code page among its reasons).
Step AtMod(const ModSelection& selection, const std::string& name) {
    if (SwitchedOffName(name))
        return {DropInKind::PassedOver, {ModVerdict::NameSkipped, ""}};
    const ModChoice choice = selection.Mod(name);
    if (choice.verdict != ModVerdict::On)
        return {DropInKind::PassedOver, choice};
    return {};
}

// At a folder inside a mod: Mod Loader's scan passes over a name that starts with
// '.' or '*' and can't enter one outside the code page; Windows can't list a
// folder named like a device; and Strobara looks inside only where the path
// leaves room for the listing's "\*".
Step AtFolderInMod(const ModSelection& selection, const std::string& path,
                   const FolderEntry& entry) {
    if (PassesOver(ModLoaderMod, entry.name))
        return {DropInKind::PassedOver, {ModVerdict::NameSkipped, ""}};
    if (!selection.Readable(entry.name))
        return {DropInKind::PassedOver, {ModVerdict::OutsideCodePage, ""}};
    if (!DeviceNameOf(entry.name).empty())
        return {DropInKind::FolderDeviceName, {}};
    const PathFit fit = FitOf(path, 2);
    if (fit != PathFit::Fits)
        return {fit == PathFit::TooLong ? DropInKind::FolderTooLong
                                        : DropInKind::FolderMayBeTooLong,
                {}};
    return {};
}

// At a list of a mod Mod Loader uses: Mod Loader's rule for the file by its path
// inside the mod, then Strobara's at the list.
Step AtFileInMod(const ModSelection& selection, const std::string& path, const FolderEntry& entry,
                 const std::string& inMod) {
    if (!entry.folder) {
        const ModChoice file = ModFileChoice(selection, inMod);
        if (file.verdict != ModVerdict::On)
            return {DropInKind::PassedOver, file};
    }
    return AtListFile(path, entry);
}

Ground GroundOf(const std::string& ownFolder, const std::string& gameFolder, const GameStart& start,
                const KnownGame& known) {
    Ground ground;
    ground.modloader = ModloaderFolderOf(gameFolder);
    ground.modloaderThere = g_folderOs.identify(ground.modloader, &ground.root);
    // Only Mod Loader loads a plug-in from a folder under modloader: there,
    // Strobara's own folder tells it runs.
    ground.own = ModPlaceOf(ground.modloader, ownFolder);
    // Without a modloader folder, as most games are, where modloader.asi lies is
    // never looked for: each look is a file opened at the game's start.
    ground.mods = ground.modloaderThere &&
                  (ground.own.underModloader ||
                   ModLoaderRuns(known.modLoader != nullptr
                                     ? *known.modLoader
                                     : ModLoaderOf(gameFolder, ground.modloader, start)));
    return ground;
}

// The settings the caller read for this folder, or read here into `readHere`.
const ModLoaderSettings& SettingsFor(const Ground& ground, const GameStart& start,
                                     const KnownGame& known, const FolderLister& folders,
                                     ModLoaderSettings* readHere) {
    const ModLoaderSettings* read = known.settings;
    if (read == nullptr || read->selection == nullptr || read->modloader != ground.modloader) {
        *readHere = ReadModLoaderSettings(ground.modloader, start, folders);
        read = readHere;
    }
    return *read;
}

} // namespace listrule

const FolderLister& SystemFolders() {
    static const SystemLister system;
    return system;
}

bool TakenForAList(DropInKind kind) {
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
    case DropInKind::NotSearched:
        return false;
    }
    return false;
}

bool SwitchedOffName(const std::string& name) {
    return !name.empty() && (name[0] == '.' || name[0] == '*');
}

namespace {

ModSelection ReadSettings(const std::string& modloader, const GameStart& given,
                          ModloaderListing* listing, const FolderLister& folders) {
    // Mod Loader reads names in the system's code page.
    GameStart start = given;
    if (start.inCodePage == nullptr)
        start.inCodePage = g_folderOs.inCodePage;
    // The mods there, as Mod Loader reads their names: what the settings keep.
    listing->listed = folders.List(modloader, &listing->entries);
    PresentMods present;
    // Mod Loader's rule for a file is asked of lists and of copies of Strobara.
    present.AskFilesEndingIn(Extension);
    present.AskFilesEndingIn(".asi");
    std::vector<std::string> mods;
    for (const FolderEntry& mod : listing->entries) {
        if (!mod.folder)
            continue;
        std::string ansi = mod.name;
        if (start.inCodePage(start.codePage, mod.name, &ansi))
            present.Add(ansi);
        if (!SwitchedOffName(mod.name))
            mods.push_back(mod.name);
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
    if (folders.ListAll(folder, &entries)) {
        for (const FolderEntry& entry : entries) {
            ModLoaderIni profile;
            // Mod Loader's scan passes over a name that starts with '.'.
            if (!entry.folder && EndsWithName(entry.name, ".ini") &&
                DeviceNameOf(entry.name).empty() && !SwitchedOffName(entry.name) &&
                ReadIniFile(JoinPath(folder, entry.name), present, &profile))
                profiles.push_back(std::move(profile));
        }
    }
    return ModSelection(std::move(ini), std::move(profiles), start, file, mods);
}

ModSelection ReadModSelection(const std::string& modloader, const GameStart& start,
                              ModloaderListing* listing, const FolderLister& folders) {
    try {
        return ReadSettings(modloader, start, listing, folders);
    } catch (const std::bad_alloc&) {
        throw SettingsOutOfMemory();
    }
}

} // namespace

ModPlace ModPlaceOf(const std::string& modloader, const std::string& folder) {
    ModPlace place;
    const bool inside = Inside(folder, modloader);
    place.underModloader = inside || g_folderOs.compareNames(folder, modloader) == 0;
    if (!inside)
        return place;
    place.mod = folder.substr(JoinPath(modloader, "").size());
    const std::size_t slash = place.mod.find_first_of("/\\");
    if (slash == std::string::npos)
        return place;
    place.inMod = place.mod.substr(slash + 1);
    place.mod.resize(slash);
    for (char& c : place.inMod)
        c = c == '/' ? '\\' : c;
    return place;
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
                                        const FolderLister& folders) {
    ModLoaderSettings read;
    read.modloader = modloader;
    read.selection.reset(new ModSelection(ReadModSelection(modloader, start, &read.mods, folders)));
    return read;
}

std::string ModloaderFolderOf(const std::string& gameFolder) {
    return g_folderOs.onDisk(JoinPath(gameFolder, "modloader"));
}

std::vector<DropIn> FindDropIns(const std::string& ownFolder, const std::string& gameFolder,
                                const GameStart& start, const KnownGame& known) {
    const FolderLister& folders = known.folders != nullptr ? *known.folders : SystemFolders();
    Search search(gameFolder, folders);
    const Ground ground = GroundOf(ownFolder, gameFolder, start, known);
    // Without a modloader folder, as most games are, or without Mod Loader to use
    // its mods, Strobara's own folder is all it reads.
    if (!ground.mods) {
        search.OwnFolder(ownFolder, nullptr, ground.own);
        SortByPath(&search.found, 0);
        if (ground.modloaderThere)
            search.Add(DropInKind::ModLoaderAbsent, ground.modloader, 0);
        return search.found;
    }
    ModLoaderSettings readHere;
    const ModLoaderSettings& read = SettingsFor(ground, start, known, folders, &readHere);
    const ModSelection& selection = *read.selection;
    search.OwnFolder(ownFolder, ground.own.underModloader ? &selection : nullptr, ground.own);
    const std::size_t own = search.found.size();
    SortByPath(&search.found, 0);
    for (const SettingsWarning& warning : selection.Warnings()) {
        DropIn& told = search.Add(DropInKind::SettingsWarning, ground.modloader, 0);
        told.shown = NameOf(ground.modloader);
        told.warning = warning;
    }
    search.selection = &selection;
    search.ownPath = ownFolder;
    search.ownFolderKnown = g_folderOs.identify(ownFolder, &search.ownFolder);
    // A folder linked from two mods, or back to modloader, is walked once.
    FolderWalk walk{ModLoaderMod, &search, ground.root.volume, {ground.root}};
    if (read.mods.listed)
        search.Modloader(ground.modloader, read.mods.entries, &walk);
    else
        search.Add(DropInKind::FolderNotListed, ground.modloader, 0);
    SortByPath(&search.found, own);
    return search.found;
}
