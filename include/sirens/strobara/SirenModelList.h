#pragma once

#include <cstdint>
#include <vector>

// Extra siren vehicles from the data file, in file order. Filled once while the
// module attaches, before the jump exists; only read afterwards, so no lock.
extern std::vector<std::uint32_t> SirenModelList;

// Reads ".\Strobara.dat", then the drop-ins, into SirenModelList; true when
// Strobara.dat read whole and at least one identifier was found in it or in a
// drop-in. A refusal logs its reason.
[[nodiscard]] bool LoadSirenModelList();
