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
