#pragma once

#include "strobara/Outcome.h"

#include <cstdint>

enum class PatchVerdict {
    Written,
    NotWritable, // the code's protection could not be lifted: nothing was written
};

// Plants a NearJump at site so that execution continues at target. All its bytes
// go in with one write, so a failure leaves the site as it was.
[[nodiscard]] Outcome<PatchVerdict> RedirectToFunction(std::uintptr_t site, const void* target);
