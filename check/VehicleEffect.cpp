/*
 * Turns a vehicle number into what listing it brings the player. A chain of early returns settles
 * the numbers that need no vehicle record; for the rest the record's kind and the number pick an
 * effect, and the effect picks the fate. Each early return leaves the later fields at their
 * defaults, so the order of the tests decides what an answer holds.
 */
#include "VehicleEffect.h"

#include "strobara/BuiltInModels.h"

#include <initializer_list>

namespace {

// The comparison minds case, so "Boat" would not match "boat".
[[nodiscard]] bool KindIs(const std::string& kind, std::initializer_list<const char*> kinds) {
    for (const char* one : kinds) {
        if (kind == one)
            return true;
    }
    return false;
}

} // namespace

Effect EffectOf(std::uint32_t model, const VehicleName& vehicle) {
    if (KindIs(vehicle.kind, {"boat"}))
        return Effect::Boat;
    if (KindIs(vehicle.kind, {"heli", "plane", "f_heli", "f_plane"}))
        return Effect::Aircraft;
    if (KindIs(vehicle.kind, {"train"}))
        return Effect::Train;
    if (KindIs(vehicle.kind, {"trailer"}))
        return Effect::Trailer;
    if (KindIs(vehicle.kind, {"bike", "bmx"}))
        return Effect::BikeSound;
    // A kind not named above, even an empty one, ends here: 420 gives SoundTaxiLight, 411 gives
    // SoundNoLights.
    return model == 420 || model == 438 ? Effect::SoundTaxiLight : Effect::SoundNoLights;
}

bool DoesNothing(Effect effect) {
    return effect == Effect::Boat || effect == Effect::Aircraft || effect == Effect::Train ||
           effect == Effect::Trailer;
}

NumberAnswer FateOfNumber(std::uint32_t number, const VehicleNames* vehicles) {
    NumberAnswer answer;
    if (!MatchesAVehicle(number))
        return answer;
    // Tested before the null check below, so these models get their answer even when the game's
    // vehicles are not known.
    if (IsBuiltInSirenModel(static_cast<std::int32_t>(number))) {
        answer.fate = NumberFate::HasOne;
        return answer;
    }
    // No IDE file defines a number past the highest; a sign-extended one is none's.
    if (number > HighestVehicleNumber) {
        answer.fate = NumberFate::NotInGame;
        return answer;
    }
    if (vehicles == nullptr) {
        answer.fate = NumberFate::Unknown;
        return answer;
    }
    answer.vehicle = vehicles->Find(number);
    if (answer.vehicle == nullptr) {
        answer.fate = NumberFate::NotInGame;
        return answer;
    }
    answer.effect = EffectOf(number, *answer.vehicle);
    answer.fate = DoesNothing(answer.effect) ? NumberFate::Nothing : NumberFate::Siren;
    return answer;
}

bool GivesASiren(NumberFate fate) {
    return fate == NumberFate::HasOne || fate == NumberFate::Unknown || fate == NumberFate::Siren;
}
