#pragma once

// The siren lists that vehicle mods bring: every *.strobara file beside Strobara
// and in every folder under the game folder's modloader folder that Mod Loader
// uses. The rule of which lists are read is written once, as steps (ListRule), and
// both the search of the game's folders and the judge of one path take them.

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
    NotSearched,      // a list in a folder Strobara does not search (not its own, no mod's)
};

struct DropIn {
    DropInKind kind = DropInKind::File;
    std::string path;  // to open it
    std::string shown; // relative to the game folder, as the log names it
    std::uint64_t size = 0;
    std::string mod;         // of a list passed over: the mod's folder name
    ModChoice choice;        // of a list passed over: why
    SettingsWarning warning; // of a settings warning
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

// Whether Mod Loader runs: the one rule of the module and the checker.
[[nodiscard]] bool ModLoaderRuns(const ModLoaderPlace& place);

// A folder's place under the modloader folder, as Mod Loader sees it: the one
// split of a path into the mod and the path inside it.
struct ModPlace {
    bool underModloader = false; // modloader itself, or a folder inside it
    std::string mod;             // the folder directly under modloader; "" for modloader itself
    std::string inMod;           // the path below the mod's folder, '\\' between names
};
[[nodiscard]] ModPlace ModPlaceOf(const std::string& modloader, const std::string& folder);

// What Mod Loader does with a file of a mod it uses, by the file's path inside the
// mod: a name that starts with '.' or '*' is passed over, then IgnoreFiles and the
// code page decide. The one rule for a mod's lists and for a copy of Strobara in a
// mod, and asked of no other file: the settings keep no IgnoreFiles entry that can
// name only other files.
[[nodiscard]] ModChoice ModFileChoice(const ModSelection& selection, const std::string& pathInMod);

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

// How the search and the settings' reading list a folder: the system's calls, or a
// caller's own listings of the disk (the checker lists each folder once for all
// its questions). False when the folder can't be listed.
class FolderLister {
  public:
    // The folders and at least the drop-ins.
    virtual bool List(const std::string& folder, std::vector<FolderEntry>* entries) const = 0;
    // Every entry but . and ..
    virtual bool ListAll(const std::string& folder, std::vector<FolderEntry>* entries) const = 0;
    // Only the drop-ins.
    virtual bool ListDropIns(const std::string& folder,
                             std::vector<FolderEntry>* entries) const = 0;

  protected:
    FolderLister() = default;
    FolderLister(const FolderLister&) = default;
    FolderLister& operator=(const FolderLister&) = default;
    ~FolderLister() = default;
};
// The system's calls (g_folderOs), as they stand when asked.
[[nodiscard]] const FolderLister& SystemFolders();

// modloader's own listing, which the settings are read by, so that the mods are
// walked from it.
struct ModloaderListing {
    std::vector<FolderEntry> entries;
    bool listed = false;
};

struct SettingsOutOfMemory : std::bad_alloc {};

// Mod Loader's selection for a modloader folder, read once with the listing it was
// read by: its modloader.ini (or the defaults it copies when that is missing),
// the profiles of .profiles, the game's start; of their entries, those that can
// name the mods there. Memory running out on them throws SettingsOutOfMemory, so
// that the error names the settings.
struct ModLoaderSettings {
    std::string modloader; // the folder's path, as FindDropIns finds it
    ModloaderListing mods;
    std::unique_ptr<const ModSelection> selection;
};
[[nodiscard]] ModLoaderSettings
ReadModLoaderSettings(const std::string& modloader, const GameStart& start,
                      const FolderLister& folders = SystemFolders());

// The modloader folder of a game, as it stands on the disk.
[[nodiscard]] std::string ModloaderFolderOf(const std::string& gameFolder);

// What a caller that has read the game already gives the search, so that it reads
// nothing twice and decides as the caller knows the game: the folders as it listed
// them, Mod Loader's settings for the game's modloader folder, and where Mod
// Loader lies and what loads it. Null members: the search finds them itself, as
// the module does in the game.
struct KnownGame {
    const FolderLister* folders = nullptr;
    const ModLoaderSettings* settings = nullptr;
    const ModLoaderPlace* modLoader = nullptr;
};

// Every drop-in in the order Strobara reads them: the own folder's, then those in
// the mods under modloader that Mod Loader uses, at any depth, each group sorted
// by path compared case-blind. No folder whose name starts with '.' or '*' is
// entered, nor a folder twice (links are followed, as Mod Loader follows them),
// and a file found both ways is listed once; the modloader folder is found
// whatever its case. The lists of mods that Mod Loader doesn't use come as
// PassedOver (those at the mod's top, so that a large switched-off mod costs no
// walk), those directly in modloader as OutsideAMod, and the modloader folder as
// ModLoaderAbsent when Mod Loader doesn't run. May throw std::bad_alloc.
std::vector<DropIn> FindDropIns(const std::string& ownFolder, const std::string& gameFolder,
                                const GameStart& start, const KnownGame& known = {});

// What the search makes of the list at `path` by the same steps, whether or not it
// meets it: the first step of the rule that stops it (a File when none does). What
// a walk alone knows is left out: a folder reached twice through links, which the
// search enters once. May throw std::bad_alloc.
[[nodiscard]] DropIn JudgeListPath(const std::string& path, const std::string& ownFolder,
                                   const std::string& gameFolder, const GameStart& start,
                                   const KnownGame& known = {});

// Whether Strobara takes the drop-in for a list it reads: a file, or something in
// its place that it skips with a warning (a folder, a device name); not a list Mod
// Loader doesn't use, nor a folder it couldn't look in.
[[nodiscard]] bool TakenForAList(DropInKind kind);

// The words for a list directly in modloader, and for a modloader folder without
// Mod Loader, as the log and the checker say them.
constexpr char OutsideAModReason[] =
    "it lies in modloader itself, in no mod's folder, so Mod Loader doesn't use it";
constexpr char ModLoaderAbsentReason[] =
    "Mod Loader is not installed, so the lists under modloader were not read";
constexpr char NotSearchedReason[] =
    "Strobara reads the lists beside it and in the mods under modloader, none elsewhere";

// The words for a file that opened as something else than a file on a disk.
constexpr char NotAFileReason[] = "is not a file on the disk (a device or a pipe)";

// The words for a path whose last name Windows keeps for a device, after the
// path and ": ", for instance "Windows keeps the name AUX for a device".
[[nodiscard]] std::string DeviceNameReason(const std::string& path);

// A name Mod Loader passes over at every level: starting with '.' or '*'.
[[nodiscard]] bool SwitchedOffName(const std::string& name);
