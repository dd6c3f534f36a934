#include "strobara/Sirens.h"

#include "strobara/BuiltInModels.h"
#include "strobara/SirenModelList.h"

namespace {

// One bit for every 16-bit pattern a vehicle's model field can hold. Filled once
// before the jump exists, only read afterwards.
std::uint32_t SirenIndex[65536 / 32];

SirenQueryFunction NextSirenQuery = nullptr;

void Mark(std::uint16_t pattern) {
    SirenIndex[pattern >> 5] |= std::uint32_t{1} << (pattern & 31);
}

[[nodiscard]] bool InIndex(const CVehicle* vehicle) {
    const std::uint32_t pattern = static_cast<std::uint16_t>(vehicle->modelIndex);
    return (SirenIndex[pattern >> 5] >> (pattern & 31)) & 1;
}

} // namespace

void BuildSirenIndex() {
    for (std::uint32_t& word : SirenIndex)
        word = 0;
    for (std::int32_t model : BuiltInSirenModels)
        Mark(static_cast<std::uint16_t>(model));
    // A vehicle's field is sign-extended: -32768..-1 match the top entries.
    for (std::uint32_t listed : SirenModelList) {
        if (MatchesAVehicle(listed))
            Mark(static_cast<std::uint16_t>(listed));
    }
}

void ChainSirenQuery(SirenQueryFunction next) {
    NextSirenQuery = next;
}

// Both run on the game's threads: no allocation, no lock, no log, nothing thrown.
// Aligned so that neither straddles a fetch block; the one without a chain has no
// branch at all.
__attribute__((thiscall, aligned(32))) bool SirenQuery(CVehicle* vehicle) {
    return InIndex(vehicle);
}

__attribute__((thiscall, aligned(32))) bool ChainedSirenQuery(CVehicle* vehicle) {
    if (InIndex(vehicle))
        return true;
    // The query of the plug-in that was at the site before: its models keep their
    // sirens, with the vehicle in ECX as the game passes it.
    const SirenQueryFunction next = NextSirenQuery;
    return next != nullptr && next(vehicle);
}
