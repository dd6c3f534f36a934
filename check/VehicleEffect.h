#pragma once

// What the game gives a listed vehicle: the siren query's answer sounds a siren for
// cars and bikes only, and the game draws siren lights by model number, for its
// own light-bar models. The decision, and its words in the report.

#include "Ide.h"

#include <cstdint>
#include <string>

enum class Effect { SoundNoLights, SoundTaxiLight, BikeSound, Boat, Aircraft, Train, Trailer };

// By the vehicle's kind in the IDE files and its model number.
[[nodiscard]] Effect EffectOf(std::uint32_t model, const VehicleName& vehicle);
// A listing that gives the vehicle nothing is likely a mistake.
[[nodiscard]] bool DoesNothing(Effect effect);
// The sentence told once, at the first line of a vehicle it holds for.
[[nodiscard]] const char* EffectSentence(Effect effect);
// For the summary: "3 cars: siren sound, no siren lights".
[[nodiscard]] std::string EffectCount(Effect effect, std::uint64_t count);
// "data\vehicles.ide, ..." for a warning: the first few files read, and how many more.
[[nodiscard]] std::string FilesRead(const VehicleNames& names);
