#include "strobara/Sirens.h"

#include "strobara/BuiltInModels.h"
#include "strobara/SirenModelList.h"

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
