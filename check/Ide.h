#pragma once

// The game's item definitions (IDE files), as far as the checker names vehicles:
// the model number, model name and kind of every line of a `cars` section. The
// files are the player's and other mods': a line that can't be read is passed over.

#include "strobara/DataLine.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct VehicleName {
    std::string model; // "taxi"
    std::string kind;  // "car"
};

// The highest model number a vehicle's field holds.
constexpr std::uint32_t HighestVehicleNumber = 32767;

// Vehicles by model number.
struct VehicleNames {
    std::map<std::uint32_t, VehicleName> byNumber;
    std::vector<std::string> filesRead; // as the report names them

    const VehicleName* Find(std::uint32_t number) const {
        const auto found = byNumber.find(number);
        return found != byNumber.end() ? &found->second : nullptr;
    }
};

// Where a file is in the sections of an IDE file, from line to line.
struct IdeState {
    bool inCars = false;
};

// One line (a piece as DataText hands it out); a vehicle line fills `found` and
// returns true.
[[nodiscard]] bool ReadIdeLine(const char* line, IdeState* state, std::uint32_t* number,
                               VehicleName* found);

// Every vehicle line of the text into names; later files override earlier ones, as
// a mod's definition overrides the game's.
void ReadIde(DataText& text, VehicleNames* names);
