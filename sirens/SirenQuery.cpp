#include "strobara/Sirens.h"

#include "strobara/BuiltInModels.h"
#include "strobara/SirenModelList.h"

bool IsSirenModel(std::int32_t modelId) {
    const auto pattern = static_cast<std::uint32_t>(modelId);
    const std::uint32_t* listed = SirenModelList.data();
    const std::size_t count = SirenModelList.size();
    std::size_t i = 0;
    // Four entries a step, without a branch for each: the answer is the same, and
    // the pass still ends at the first group that holds the identifier.
    for (; i + 4 <= count; i += 4) {
        if ((listed[i] == pattern) | (listed[i + 1] == pattern) | (listed[i + 2] == pattern) |
            (listed[i + 3] == pattern))
            return true;
    }
    for (; i < count; ++i) {
        if (listed[i] == pattern)
            return true;
    }
    return false;
}

// Runs on the game's threads: no allocation, no lock, no log, nothing thrown.
__attribute__((thiscall)) bool SirenQuery(CVehicle* vehicle) {
    const std::int32_t modelId = vehicle->modelIndex;
    return IsBuiltInSirenModel(modelId) || IsSirenModel(modelId);
}
