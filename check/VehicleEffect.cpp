#include "VehicleEffect.h"

#include <initializer_list>

namespace {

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
    return model == 420 || model == 438 ? Effect::SoundTaxiLight : Effect::SoundNoLights;
}

bool DoesNothing(Effect effect) {
    return effect == Effect::Boat || effect == Effect::Aircraft || effect == Effect::Train ||
           effect == Effect::Trailer;
}
