#pragma once

// What the game gives a listed vehicle: the siren query's answer sounds a siren for
// cars and bikes only, and the game draws siren lights by model number, for its
// own light-bar models. The decision; ListWords.h words it.

#include "Ide.h"

#include <cstdint>
#include <string>

enum class Effect { SoundNoLights, SoundTaxiLight, BikeSound, Boat, Aircraft, Train, Trailer };

// By the vehicle's kind in the IDE files and its model number.
[[nodiscard]] Effect EffectOf(std::uint32_t model, const VehicleName& vehicle);
// A listing that gives the vehicle nothing is likely a mistake.
[[nodiscard]] bool DoesNothing(Effect effect);

// What listing a number gives in the game: the one rule the report counts the
// vehicles the player listed by.
enum class NumberFate {
    NoVehicleCan, // the siren query matches no vehicle for it
    HasOne,       // one of the game's own siren vehicles
    Unknown,      // the game's vehicles are not known: taken to be the one listed
    NotInGame,    // no vehicle of the game has it
    Nothing,      // the game sounds no siren for its kind
    Siren,        // it gets its siren
};
struct NumberAnswer {
    NumberFate fate = NumberFate::NoVehicleCan;
    const VehicleName* vehicle = nullptr;  // Nothing, Siren
    Effect effect = Effect::SoundNoLights; // Nothing, Siren
};
// `vehicles`: those of the game, or null when not known.
[[nodiscard]] NumberAnswer FateOfNumber(std::uint32_t number, const VehicleNames* vehicles);
[[nodiscard]] bool GivesASiren(NumberFate fate);
