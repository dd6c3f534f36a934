#pragma once

// The game a checked file belongs to: the folder that holds gta_sa.exe and the
// game's data folder, and the vehicles its IDE files define, the game's own and
// every mod's under modloader.

#include "Ide.h"

#include <cstdio>
#include <string>

// The folder or the nearest one above it that holds gta_sa.exe (any case) and the
// game's data folder; without such a one, the nearest that holds gta_sa.exe. When
// two folders hold one, `out` (if any) is told which was taken.
[[nodiscard]] bool FindGameFolder(const std::string& start, std::string* game,
                                  std::FILE* out = nullptr);

// The vehicles the game's IDE files define: data\vehicles.ide, those the IDE lines
// of data\default.dat and data\gta.dat name, and every .ide file under modloader.
VehicleNames ReadGameVehicles(const std::string& game);

// The game of a folder and its vehicles (null when no IDE file named one), read
// once a game; outside a game, the folder itself without vehicles.
struct GameOf {
    std::string folder;
    const VehicleNames* vehicles = nullptr;
};

GameOf GameAbove(const std::string& folder);
