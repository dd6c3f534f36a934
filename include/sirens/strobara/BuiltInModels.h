#pragma once

#include <cstdint>

// The emergency models the game itself gives a siren; Strobara answers yes for
// them whatever the list holds.
constexpr std::int32_t BuiltInSirenModels[] = {407, 416, 423, 427, 430, 433, 490,
                                               523, 528, 596, 597, 598, 599, 601};

inline bool IsBuiltInSirenModel(std::int32_t modelId) {
    for (std::int32_t model : BuiltInSirenModels) {
        if (model == modelId)
            return true;
    }
    return false;
}

// A 32-bit list entry matches a vehicle when a model field, sign-extended, gives
// it: 0 to 32767 and the top 32768 values. Every other entry matches none.
inline bool MatchesAVehicle(std::uint32_t entry) {
    return entry < 0x8000u || entry >= 0xFFFF8000u;
}
