#pragma once

// The steps of the jump's write, for the patch code and its tests.

#include "strobara/CodePatch.h"
#include "strobara/RedirectForms.h"

#include <cstddef>
#include <cstdint>

// The jump from site to target: the displacement target - (site + NearJumpLength),
// wrapping.
[[nodiscard]] NearJump MakeJump(std::uint32_t site, std::uint32_t target);

// Copies bytes into write-protected code, lifting the protection only for the
// copy. Writes nothing when the protection can't be lifted.
[[nodiscard]] Outcome<PatchVerdict> WriteCode(std::uintptr_t address, const void* bytes,
                                              std::size_t count);
