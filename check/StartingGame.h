#pragma once

// The game as it will start: one value a check builds once from the game folder
// and what the player tells of the start, and every later step takes by const
// reference. Its folder and listings, the executable (release, imports, the
// site), the start Mod Loader sees (the command line, the modules loaded, the code
// page names are judged in), the loaders found with their settings, Mod Loader's
// settings and selection, and the vehicles the game and its mods define. No
// global holds any of it: two games in one process are two values.

#include "GameExe.h"
#include "Ide.h"
#include "Listings.h"
#include "Loaders.h"
#include "WineSetup.h"
#include "strobara/DropIns.h"
#include "strobara/ModLoader.h"

#include <memory>
#include <string>
#include <vector>

// What the player tells the checker of the game's start.
struct CheckOptions {
    std::vector<std::string> gameArguments; // --game-args, after the program's name
    bool gameArgumentsGiven = false;
    unsigned codePage = 0; // the ANSI code page Mod Loader reads names in
};

// The game a folder belongs to: the folder or the nearest one above it that holds
// gta_sa.exe (any case) and the game's data folder; without such a one, the
// nearest that holds gta_sa.exe.
struct GameFolderFound {
    bool found = false;
    std::string folder;
    // A folder nearer the start that holds gta_sa.exe but no data folder (a copy
    // of the executable in scripts, say), passed over for `folder`; "" for none.
    std::string passedOver;
};
[[nodiscard]] GameFolderFound FindGameFolder(const std::string& start, const Listings& listings);

struct StartingGame {
    StartingGame() = default;
    StartingGame(const StartingGame&) = delete;
    StartingGame& operator=(const StartingGame&) = delete;

    std::string folder;
    bool isGame = false; // false: a folder of no game, checked as a game would read it
    Listings listings;

    std::string exeName; // gta_sa.exe as it lies in the folder; "" for none
    GameExe exe;
    bool patched = false; // Strobara patches this executable

    // The start Mod Loader sees: the command line the player tells of, the modules
    // loaded at every start (the game's imports among them), the code page.
    GameStart start;
    std::vector<std::string> modulesLoaded; // what start.modules points to
    bool commandLineGiven = false;
    unsigned codePage = 0;

    // Under Wine (the Linux checker's game always): its prefix and overrides; the
    // loaders' ini files are read as Wine reads them.
    WineSetup wine;
    Loaders loaders;
    std::string modloader; // the modloader folder's name as it lies, "" for none
    ModLoaderSettings settings;
    VehicleNames vehicles; // those of the game and of the mods Mod Loader uses

    [[nodiscard]] const ModSelection& Selection() const { return *settings.selection; }
    // Null when no IDE file defines one, or outside a game.
    [[nodiscard]] const VehicleNames* Vehicles() const {
        return vehicles.byNumber.empty() ? nullptr : &vehicles;
    }
    // What the module's search is given of this game, so that it decides as the
    // loaders found decide. `asLoaded`: the loaders as they are; false, as if a
    // loader loaded a copy no loader loads (the module's view from inside it).
    [[nodiscard]] KnownGame Known(bool asLoaded = true) const {
        return {&listings, &settings, isGame && asLoaded ? &loaders.modLoaderPlace : nullptr};
    }
};

// Builds the value for the folder: a game folder, or (isGame false) a folder of
// no game. May throw std::bad_alloc.
[[nodiscard]] std::unique_ptr<const StartingGame>
StartingGameOf(const std::string& folder, bool isGame, const CheckOptions& options);

// The value of the game a folder belongs to; outside a game, of the folder itself.
[[nodiscard]] std::unique_ptr<const StartingGame> StartingGameAbove(const std::string& folder,
                                                                    const CheckOptions& options);
