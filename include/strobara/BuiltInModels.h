#pragma once

#include <cstdint>

// True for the emergency models the game itself gives a siren; Strobara answers
// yes for them without looking at the list.
bool IsBuiltInSirenModel(std::int32_t modelId);
