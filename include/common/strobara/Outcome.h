#pragma once

#include <cstdint>

// What a step decided, and the system's error code when a call it made failed (0
// otherwise): the shape of every step of the load that can meet a system error.
// Each Verdict is an enum named after its step (InstanceVerdict, PatchVerdict, ...).
template <typename Verdict> struct [[nodiscard]] Outcome {
    Verdict verdict;
    std::uint32_t systemError = 0;
};
