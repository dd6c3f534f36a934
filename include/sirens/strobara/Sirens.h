#pragma once

#include "strobara/GameTypes.h"

#include <cstdint>

// The game's CVehicle siren query and every query that stands in for it: vehicle
// in ECX, answer in AL, plain near return.
using SirenQueryFunction = bool(__attribute__((thiscall)) *)(CVehicle* vehicle);

// Replacement for the game's siren query at 0x6D8470, exactly as the game's
// callers expect. One bit test for every model, whatever the list's length.
__attribute__((thiscall)) bool SirenQuery(CVehicle* vehicle);

// The same, handing the models it doesn't hold to the query ChainSirenQuery named:
// the jump target when another plug-in's jump was at the site.
__attribute__((thiscall)) bool ChainedSirenQuery(CVehicle* vehicle);

// Fills the query's index from the built-in models and SirenModelList. Run once
// the list is complete, before the jump exists.
void BuildSirenIndex();

// The query ChainedSirenQuery hands the models to that the index doesn't hold;
// null for none. Set before the jump exists.
void ChainSirenQuery(SirenQueryFunction next);
