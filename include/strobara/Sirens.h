#pragma once

#include "strobara/GameTypes.h"

#include <cstdint>

// Replacement for the game's CVehicle siren query at 0x6D8470: vehicle in ECX,
// answer in AL, plain near return, exactly as the game's callers expect.
__attribute__((thiscall)) bool SirenQuery(CVehicle* vehicle);

// True when the data file listed this model; compares 32-bit patterns, so -1
// matches 4294967295.
bool IsSirenModel(std::int32_t modelId);

// Reads ".\Strobara.dat" into SirenModelList; true when the whole file read and at
// least one identifier was found.
bool LoadSirenModelList();

// True when the file can be opened for reading (shared with other openers).
bool FileExists(const char* fileName);
