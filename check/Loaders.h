#pragma once

// The loaders of a game install as they really behave: which ASI loaders the game
// folder holds (by their content) and runs (by the game's imports), what their ini
// files switch, whether Mod Loader runs, and so which folders' plug-ins load, in
// which order, and what each loader does with a second Strobara.asi.

#include "LoaderFiles.h"
#include "Profile.h"
#include "strobara/DropIns.h"

#include <string>
#include <vector>

class Listings;

// Which loader takes a copy of Strobara, and what it does with it.
enum class CopyFate {
    Loads,              // a loader loads it, and it is the first: it works
    DuplicateBox,       // Ultimate ASI Loader loads it too: the duplicate box, not loaded
    HandedBack,         // Silent's loader loads by bare name: the copy loaded is handed back
    SkippedByModLoader, // a module of that name is loaded already
    NotLoaded,          // no loader running loads plug-ins from that folder
    DoesNothing,        // loaded first, its load refused: the next copy is the first
};

// Why a copy does not work, and so what mends it.
enum class CopyReason {
    None,
    NoAsiLoader,     // no ASI loader runs
    PluginsOff,      // Ultimate ASI Loader's LoadPlugins is 0
    ScriptsOnly,     // its LoadFromScriptsOnly keeps the game folder out
    NotRecursive,    // its LoadRecursively=0 keeps subfolders out
    FolderNotRead,   // the loader running reads no plug-in from this folder
    SilentExcluded,  // Silent's settings.ini excludes it
    SilentOnlyGtaSa, // Silent's reads only scripts\gta_sa
    ModLoaderOff,    // Mod Loader does not run
    ModSwitchedOff,  // Mod Loader has the mod switched off (`detail` says how)
    ModIgnoresFile,  // Mod Loader's IgnoreFiles names this file of a mod it uses
    ModSkipsName,    // Mod Loader can't or won't read this file's name (`detail` says why)
    NotAPlugin,      // not a Windows DLL: the loader can't load it
    SameFile,        // a link to a copy loaded before: Windows hands that one back
    GameNotPatched,  // Strobara leaves this game as it is
    NoDataFile,      // no Strobara.dat beside it
    DataFileRefuses, // its Strobara.dat refuses the load
};

// Who loads a copy, for the report's words.
enum class CopyLoader { None, UltimateAsiLoader, SilentsAsiLoader, ModLoader };

struct CopyLoad {
    CopyFate fate = CopyFate::NotLoaded;
    CopyLoader loader = CopyLoader::None;
    std::string loaderFile; // Ultimate ASI Loader's file name
    CopyReason why = CopyReason::None;
    // Of a copy in a mod Mod Loader does not use: the mod and why.
    std::string mod;
    ModChoice choice;
    // Of a copy that is the same file as one loaded before: that one, as shown.
    std::string sameAs;
};

// What the report tells of the loaders, found before a word is written.
enum class LoaderNote {
    FileIs,            // `file` is `kind` (with its version or product)
    NotImported,       // the game does not load `file` itself
    SecondUal,         // `file` is a second Ultimate ASI Loader; `other` is the first
    NoVorbisHooked,    // Silent's loader without vorbisHooked.dll
    HiddenSection,     // `file` (an ini) starts with a UTF-8 mark, which hides `other`
    MarkReadByWine,    // `file` (an ini) starts with a UTF-8 mark, which Wine reads past
    PluginsOff,        // `file` (an ini) sets LoadPlugins=0
    ScriptsOnly,       // `file` (an ini) sets LoadFromScriptsOnly=1
    SilentOnlyGtaSa,   // Silent's loads only scripts\gta_sa
    SilentNothing,     // Silent's loads nothing
    TwoAsiLoaders,     // both loaders run
    ModLoaderInGame,   // modloader.asi in the game folder; `runs`
    ModLoaderInFolder, // modloader.asi in `file`, the modloader folder; `runs`
    NoneFound,         // no ASI loader
};

struct LoaderFinding {
    LoaderNote note;
    std::string file;
    LoaderFile identified; // for FileIs
    std::string other;
    bool runs = false;
};

struct Loaders {
    std::vector<LoaderFinding> findings; // in the order the report tells them
    bool ual = false;                    // an Ultimate ASI Loader the game loads
    std::string ualName;                 // its file
    bool silent = false;                 // Silent's loader the game loads, with vorbisHooked.dll
    bool uncertain = false;              // a loader runs only if something else loads it
    bool twoAsiLoaders = false;
    bool modLoaderInstalled = false; // modloader.asi in the game folder or in modloader
    bool modLoader = false;          // Mod Loader runs
    // Ultimate ASI Loader's switches, as its ini files leave them.
    bool ualPlugins = true, ualRoot = true, ualSubfolders = true;
    bool ualExtraModLoader = true; // LoadExtraPlugins names modloader\modloader.asi
    // Silent's: everything, only scripts\gta_sa, or nothing; and the file names
    // its settings.ini excludes, each used up by the first file it matches.
    bool silentAll = true, silentGtaSa = true;
    std::vector<std::string> silentExcludes; // lower case
    // Where Mod Loader lies and what loads it.
    ModLoaderPlace modLoaderPlace;

    // What the loaders have taken so far, in the order they take files: Silent's
    // uses an exclude up at the first file it names.
    struct Taken {
        std::vector<bool> silentExcludeUsed;
    };

    // Who loads the next file the loaders meet, of that name in that folder
    // (relative to the game folder, "" for the game folder itself): Loads, or
    // NotLoaded and why. Asked in the order the loaders take the folders, with
    // what they have taken before.
    [[nodiscard]] CopyLoad TakeNext(const std::string& relativeFolder, const std::string& file,
                                    bool inAMod, Taken* taken) const;
};

// Reads the loaders of the game folder; `imports` are the DLLs the game's
// executable imports.
Loaders FindLoaders(const std::string& game, const Listings& listings,
                    const std::vector<std::string>& imports, ProfileDialect dialect);
