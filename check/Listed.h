#pragma once

// What becomes of every vehicle the player listed, in the game as it will start:
// how many get a siren, and the lines that need a look. The player asks that, not
// whether Strobara loads. Facts only; ListedWords.h words them.

#include "DataFile.h"
#include "Ide.h"
#include "ListCheck.h"
#include "VehicleEffect.h"

#include <cstdint>
#include <string>
#include <vector>

// Why a line the player listed gives no vehicle a siren.
enum class LookReason {
    Mistyped,       // its number is likely not the one written (`told`)
    NoVehicle,      // no vehicle can have its number (`told`)
    NotInGame,      // no vehicle of the game has its number (the IDE files read)
    NoSiren,        // the game sounds no siren for that kind of vehicle (`effect`)
    ListPassedOver, // Strobara does not read its list (`list`)
    ListSkipped,    // Strobara skips its list whole (`list`)
    OtherCopy,      // it is in the data file of a copy that does not run (`copy`)
};

struct ListedLook {
    LookReason reason = LookReason::Mistyped;
    std::string file;           // the list, as the report names it
    std::uint64_t line = 0;     // the first line of the list for that reason
    std::uint32_t model = 0;    // the number Strobara reads there
    TallyLine told;             // Mistyped, NoVehicle
    bool noSuchVehicle = false; // Mistyped: no vehicle has the number read
    VehicleName vehicle;        // NoSiren
    Effect effect = Effect::SoundNoLights;
    DropInCheck list;       // ListPassedOver, ListSkipped: the list as the search met it
    std::string copy;       // OtherCopy: the copy whose data file it is
    std::string into;       // OtherCopy: the data file that is read instead
    std::uint64_t more = 0; // more lines of the same list, for the same reason
};

struct ListedVehicles {
    bool counted = false;       // a copy works, and what it reads is known
    bool vehiclesKnown = false; // the game's IDE files were read
    // Each vehicle once (a number a vehicle can have), and each other line.
    std::uint64_t listed = 0;
    std::uint64_t sirens = 0;      // of them, those that get a siren
    std::vector<ListedLook> looks; // by list and reason, in the report's order
    std::uint64_t lookLines = 0;   // the lines that need a look, in all
};
