#pragma once

#include <cstdint>

// True for the emergency models the game itself gives a siren; Strobara answers
// yes for them without looking at the list. Inline: the siren query asks first.
inline bool IsBuiltInSirenModel(std::int32_t modelId) {
    switch (modelId) {
    case 407:
    case 416:
    case 423:
    case 427:
    case 430:
    case 433:
    case 490:
    case 523:
    case 528:
    case 596:
    case 597:
    case 598:
    case 599:
    case 601:
        return true;
    default:
        return false;
    }
}
