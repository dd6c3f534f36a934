#pragma once

#include "strobara/ReleaseMarks.h"

#include <cstddef>
#include <cstdint>

enum class HostVerdict {
    Patchable,    // 1.0 US, or no mark at all, with code at the site
    OtherRelease, // a release whose code at the site is something else
    NoCodeAtSite, // the range is not code of the main executable
};

struct [[nodiscard]] HostCheck {
    HostVerdict verdict;
    GameRelease release; // the release the marks name
};

// Whether the game may be patched over count bytes at site, and if not, why.
[[nodiscard]] HostCheck CheckHostBeforePatch(std::uintptr_t site, std::size_t count);
