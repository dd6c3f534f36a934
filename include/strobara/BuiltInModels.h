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
