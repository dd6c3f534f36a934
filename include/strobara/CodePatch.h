#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The five bytes of a near jump from site to target: E9 and the 32-bit
// displacement target - (site + 5), wrapping, little-endian.
std::array<std::uint8_t, 5> MakeJump(std::uint32_t site, std::uint32_t target);

// Copies bytes into write-protected code, lifting the protection only for the
// copy. Writes nothing when the protection can't be lifted. 0 when written, else
// the system's error code.
[[nodiscard]] std::uint32_t WriteCode(std::uintptr_t address, const void* bytes, std::size_t count);

// Plants the jump at site so that execution continues at target. All five bytes go
// in with one write, so a failure leaves the site as it was. Returns as WriteCode.
[[nodiscard]] std::uint32_t RedirectToFunction(std::uintptr_t site, const void* target);
