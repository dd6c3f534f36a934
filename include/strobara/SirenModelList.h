#pragma once

#include <cstdint>
#include <vector>

// Extra siren vehicles from the data file, in file order. Filled once while the
// module attaches, before the jump exists; only read afterwards, so no lock.
extern std::vector<std::uint32_t> SirenModelList;
