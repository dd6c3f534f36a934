#pragma once

// The siren lists that vehicle mods bring: every *.strobara file beside Strobara
// and in every folder under the game folder's modloader folder.

#include "strobara/FolderOs.h"
#include "strobara/ModLoader.h"

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

enum class DropInKind {
    File,
    FolderOfThatName, // a folder whose name ends in .strobara
    PathTooLong,      // a file whose path is too long for the system's calls
    FolderTooLong,    // a folder whose path is too long to look inside
    PathMayBeTooLong, // so close to the limit that only the game's own path tells
    FolderMayBeTooLong,
    FolderNotListed,  // a folder under modloader that can't be listed (no access)
    PassedOver,       // a list of a mod (or a file) Mod Loader doesn't use: `choice` says why
    OutsideAMod,      // a list directly in modloader, which is no mod's
    ModLoaderAbsent,  // the modloader folder, when no loader loads Mod Loader
    DeviceName,       // a file whose name Windows keeps for a device: never opened
    FolderDeviceName, // a folder of such a name: never entered
    SettingsWarning,  // `warning`: what Mod Loader itself would stop at in its settings
};

struct DropIn {
    DropInKind kind = DropInKind::File;
    std::string path;  // to open it
    std::string shown; // relative to the game folder, as the log names it
    std::uint64_t size = 0;
    std::string mod;     // of a list passed over: the mod's folder name
    ModChoice choice;    // of a list passed over: why
    std::string warning; // of a settings warning: its words
};

// The largest drop-in that is read.
constexpr std::uint64_t LargestDropIn = 1024 * 1024;

// The folders under modloader that can't be listed: so many are named, the rest
// counted, in the log and the report alike (a tree the player can't read may hold
// thousands).
constexpr std::size_t UnlistedFoldersNamed = 3;

// The longest path the system's plain calls take, in UTF-16 units with the zero.
constexpr std::size_t LongestPath = 260;

[[nodiscard]] bool IsDropInName(const std::string& name);

// What is known of a loader where Mod Loader would need it.
enum class Known { No, Yes, Unknown };

// Where modloader.asi lies, and what loads it: any ASI loader from the game folder,
// only Ultimate ASI Loader (its LoadExtraPlugins) from modloader. Inside the game
// the module can't tell its loader, and takes what it can't tell for yes.
struct ModLoaderPlace {
    bool loadedAlready = false; // a module of that name is in the game
    bool inGameFolder = false;
    bool inModloader = false;
    Known asiLoader = Known::Unknown;
    Known ualLoadsModloaderFolder = Known::Unknown;
};

// What Mod Loader does with a file of a mod it uses, by the file's path inside the
// mod: a name that starts with '.' or '*' is passed over, then IgnoreFiles and the
// code page decide. The one rule for a mod's lists and for a copy of Strobara in a
// mod.
[[nodiscard]] ModChoice ModFileChoice(const ModSelection& selection, const std::string& pathInMod);

// Whether Mod Loader runs: the one rule of the module and the checker.
[[nodiscard]] bool ModLoaderRuns(const ModLoaderPlace& place);

// The device a name stands for in Windows (CON, PRN, AUX, NUL, COM1-COM9,
// LPT1-LPT9, COM and LPT with a superscript 1, 2 or 3), whatever its case, its
// extension, or the blanks before it: "" for an ordinary name. Opening "AUX.strobara"
// opens the serial port, whose read may never end.
[[nodiscard]] std::string DeviceNameOf(const std::string& name);

// Whether the search looks inside a folder of this path: its listing must fit
// the path limit for certain.
[[nodiscard]] bool FitsToLookInside(const std::string& folder);

// listDropIns for folder calls that can only list every entry: the drop-ins among
// what `list` gives. False when the folder can't be listed.
[[nodiscard]] bool ListDropInsWith(bool (*list)(const std::string&, std::vector<FolderEntry>*),
                                   const std::string& folder, std::vector<FolderEntry>* dropIns);

// Every drop-in in the order Strobara reads them: the own folder's, then those in
// the mods under modloader that Mod Loader uses, at any depth, each group sorted
// by path compared case-blind. No folder whose name starts with '.' or '*' is
// entered, nor a folder twice (links are followed, as Mod Loader follows them),
// and a file found both ways is listed once; the modloader folder is found
// whatever its case. The lists of mods that Mod Loader doesn't use come as
// PassedOver, those directly in modloader as OutsideAMod, and the modloader
// folder as ModLoaderAbsent when Mod Loader doesn't run. May throw
// std::bad_alloc.
// How the search lists a folder: the system's calls (g_folderOs), or a caller's
// own listings of the disk (the checker lists each folder once for all its parts).
struct FolderLists {
    bool (*list)(const std::string& folder, std::vector<FolderEntry>* entries);
    bool (*listDropIns)(const std::string& folder, std::vector<FolderEntry>* entries);
};
[[nodiscard]] FolderLists SystemFolderLists();

struct ModLoaderSettings;
std::vector<DropIn> FindDropIns(const std::string& ownFolder, const std::string& gameFolder,
                                const GameStart& start, const ModLoaderSettings* read = nullptr,
                                const FolderLists& lists = SystemFolderLists());

// modloader's own listing, which the settings are read by, so that the mods are
// walked from it.
struct ModloaderListing {
    std::vector<FolderEntry> entries;
    bool listed = false;
};

struct SettingsOutOfMemory : std::bad_alloc {};

// Mod Loader's selection for a modloader folder, read once with the listing it was
// read by: its modloader.ini (or the defaults it copies when that is missing), the
// profiles of .profiles, the game's start; of their entries, those that can name
// the mods there. Memory running out on them throws SettingsOutOfMemory, so that
// the error names the settings. For a caller that asks many things of one game
// (the checker), FindDropIns takes them for that folder instead of reading them
// again.
struct ModLoaderSettings {
    std::string modloader; // the folder's path, as FindDropIns finds it
    ModloaderListing mods;
    std::unique_ptr<const ModSelection> selection;
};
[[nodiscard]] ModLoaderSettings
ReadModLoaderSettings(const std::string& modloader, const GameStart& start,
                      const FolderLists& lists = SystemFolderLists());

// Whether Strobara opens (or means to open) the drop-in: a file, or something in
// its place; not a list Mod Loader doesn't use, nor a folder it couldn't look in.
[[nodiscard]] bool IsRead(DropInKind kind);

// The words for a list directly in modloader, and for a modloader folder without
// Mod Loader, as the log and the checker say them.
constexpr char OutsideAModReason[] =
    "it lies in modloader itself, in no mod's folder, so Mod Loader doesn't use it";
constexpr char ModLoaderAbsentReason[] =
    "Mod Loader is not installed, so the lists under modloader were not read";

// The words for a file that opened as something else than a file on a disk.
constexpr char NotAFileReason[] = "is not a file on the disk (a device or a pipe)";

// The words for a path whose last name Windows keeps for a device, after the
// path and ": ", for instance "Windows keeps the name AUX for a device".
[[nodiscard]] std::string DeviceNameReason(const std::string& path);

// A name Mod Loader passes over at every level: starting with '.' or '*'.
[[nodiscard]] bool SwitchedOffName(const std::string& name);
