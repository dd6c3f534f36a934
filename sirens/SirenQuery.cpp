#include "strobara/Sirens.h"

#include "strobara/SirenModelList.h"

bool IsBuiltInSirenModel(std::int32_t modelId) {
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

bool IsSirenModel(std::int32_t modelId) {
    const auto pattern = static_cast<std::uint32_t>(modelId);
    for (std::uint32_t listed : SirenModelList) {
        if (listed == pattern)
            return true;
    }
    return false;
}

// Runs on the game's threads: no allocation, no lock, no log, nothing thrown.
__attribute__((thiscall)) bool SirenQuery(CVehicle* vehicle) {
    const std::int32_t modelId = vehicle->modelIndex;
    return IsBuiltInSirenModel(modelId) || IsSirenModel(modelId);
}
