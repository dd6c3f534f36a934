#pragma once

#include <cstdint>

// Where the game's CVehicle siren query starts in GTA San Andreas 1.0 US.
constexpr std::uintptr_t SirenQuerySite = 0x6D8470;

// The whole load, run on process attach: true keeps the module loaded.
[[nodiscard]] bool RunLoadSequence();
