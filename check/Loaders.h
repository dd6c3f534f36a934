#pragma once

// The loaders of a game install as they really behave: which ASI loaders the game
// folder holds (by their content) and runs (by the game's imports), what their ini
// files switch, whether Mod Loader runs, and so which folders' plug-ins load, in
// which order, and what each loader does with a second Strobara.asi.

#include "LoaderFiles.h"

#include <cstdio>
#include <string>
#include <vector>

struct Listing;

// Which loader takes a copy of Strobara, and what it does with it.
enum class CopyFate {
    Loads,              // the first copy loaded: it works
    DuplicateBox,       // Ultimate ASI Loader loads it too: the duplicate box, not loaded
    HandedBack,         // Silent's loader loads by bare name: the copy loaded is handed back
    SkippedByModLoader, // a module of that name is loaded already
    NotLoaded,          // no loader running loads plug-ins from that folder
    DoesNothing,        // loaded first, its load refused: the next copy is the first
};

struct CopyLoad {
    CopyFate fate = CopyFate::NotLoaded;
    std::string loader; // who takes it, in words
    std::string why;    // for NotLoaded
};

struct Loaders {
    bool ual = false;       // an Ultimate ASI Loader the game loads
    std::string ualName;    // its file
    bool silent = false;    // Silent's loader the game loads, with vorbisHooked.dll
    bool uncertain = false; // a loader runs only if something else loads it
    bool twoAsiLoaders = false;
    bool modLoader = false; // Mod Loader runs
    // Ultimate ASI Loader's switches, as its ini files leave them.
    bool ualPlugins = true, ualRoot = true, ualSubfolders = true;
    bool ualExtraModLoader = true; // LoadExtraPlugins names modloader\modloader.asi
    // Silent's: everything, only scripts\gta_sa, or nothing; and the file names
    // its settings.ini excludes, each used up by the first file it matches.
    bool silentAll = true, silentGtaSa = true;
    std::vector<std::string> silentExcludes; // lower case
    std::vector<bool> silentExcludeUsed;

    // Who loads a copy of Strobara in that folder (relative to the game folder,
    // "" for the game folder itself), as the first copy or a later one; asked in
    // the order the loaders take the folders.
    [[nodiscard]] CopyLoad Copy(const std::string& relativeFolder, bool inAMod, bool first);
};

// Reads the loaders of the game folder and tells what it found; `imports` are the
// DLLs the game's executable imports.
Loaders ReportLoaders(const std::string& game, const Listing& top,
                      const std::vector<std::string>& imports, std::FILE* out);
