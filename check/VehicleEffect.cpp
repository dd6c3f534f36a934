#include "VehicleEffect.h"

#include <initializer_list>

std::string FilesRead(const VehicleNames& names) {
    std::string list;
    const std::size_t shown = names.filesRead.size() < 4 ? names.filesRead.size() : 3;
    for (std::size_t i = 0; i < shown; ++i)
        list += (i > 0 ? ", " : "") + names.filesRead[i];
    if (names.filesRead.size() > shown)
        list += " and " + std::to_string(names.filesRead.size() - shown) + " more";
    return list;
}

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

const char* EffectSentence(Effect effect) {
    switch (effect) {
    case Effect::SoundNoLights:
        return "siren sound, and the horn key switches the siren; the game draws no siren lights "
               "for this model";
    case Effect::SoundTaxiLight:
        return "siren sound, and the horn key switches the siren; the game draws only its taxi "
               "roof light, no siren "
               "lights";
    case Effect::BikeSound:
        return "siren sound, and the horn key switches the siren; the game draws no siren lights "
               "for this model, and "
               "traffic does not give way to bikes";
    case Effect::Boat:
        return "the game sounds no siren for boats: listing one does nothing";
    case Effect::Aircraft:
        return "the game sounds no siren for helicopters and planes: listing one does nothing";
    case Effect::Train:
        return "the game sounds no siren for trains: listing one does nothing";
    case Effect::Trailer:
        return "a trailer has no driver and no horn: nothing switches its siren on";
    }
    return "";
}

std::string EffectCount(Effect effect, std::uint64_t count) {
    const bool one = count == 1;
    const std::string number = std::to_string(count) + " ";
    switch (effect) {
    case Effect::SoundNoLights:
        return number + (one ? "car" : "cars") + ": siren sound, no siren lights";
    case Effect::SoundTaxiLight:
        return number + (one ? "taxi" : "taxis") + ": siren sound, the taxi roof light only";
    case Effect::BikeSound:
        return number + (one ? "bike" : "bikes") + ": siren sound, no siren lights";
    case Effect::Boat:
        return number + (one ? "boat" : "boats") + ": nothing";
    case Effect::Aircraft:
        return number + "aircraft: nothing";
    case Effect::Train:
        return number + (one ? "train" : "trains") + ": nothing";
    case Effect::Trailer:
        return number + (one ? "trailer" : "trailers") + ": nothing";
    }
    return "";
}
