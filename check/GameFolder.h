#pragma once

// The game a checked file belongs to: the folder that holds gta_sa.exe and the
// game's data folder, and the vehicles its IDE files define, the game's own and
// every mod's under modloader.

#include "Ide.h"
#include "strobara/DropIns.h"

#include <cstdio>
#include <memory>
#include <string>

// The folder or the nearest one above it that holds gta_sa.exe (any case) and the
// game's data folder; without such a one, the nearest that holds gta_sa.exe. When
// two folders hold one, `out` (if any) is told which was taken.
[[nodiscard]] bool FindGameFolder(const std::string& start, std::string* game,
                                  std::FILE* out = nullptr);

// One game as one check sees it: its folder, and what every part of the check asks
// of it, read once when first asked for: the vehicles its IDE files define, Mod
// Loader's settings. Nothing of it outlives the check that made it.
class GameOf {
  public:
    GameOf(std::string folder, bool isGame) : folder(std::move(folder)), isGame_(isGame) {}

    std::string folder;
    // The vehicles of data\vehicles.ide, of the IDE files that the IDE lines of
    // data\default.dat and data\gta.dat name, and of every .ide file in the mods
    // Mod Loader uses; null when none names one, or outside a game.
    const VehicleNames* Vehicles();
    // Mod Loader's settings in the game's modloader folder, for the game's start
    // the check assumes.
    const ModLoaderSettings& Settings();

  private:
    bool isGame_ = false;
    bool vehiclesRead_ = false;
    std::unique_ptr<VehicleNames> vehicles_;
    std::unique_ptr<ModLoaderSettings> settings_;
};

// The game of a folder; outside a game, the folder itself.
GameOf GameAbove(const std::string& folder);
