#pragma once

// The main executable's memory as the release check reads it, for the patch code
// and its tests.

#include <cstddef>
#include <cstdint>

// A 32-bit value of the main executable, read only from committed, readable pages.
[[nodiscard]] bool ReadMainImageValue(std::uint32_t address, std::uint32_t* value);

// True when the whole range lies in committed, executable pages of the main
// executable's image.
[[nodiscard]] bool IsMainImageCode(std::uintptr_t address, std::size_t count);
