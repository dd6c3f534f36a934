#pragma once

#include "strobara/RedirectForms.h"
#include "strobara/ReleaseMarks.h"

#include <cstddef>
#include <cstdint>

// Where the game's CVehicle siren query starts in GTA San Andreas 1.0 US, and the
// bytes there that the jump over it takes: all of them must be the game's code,
// for the module as for the checker.
constexpr std::uintptr_t SirenQuerySite = 0x6D8470;
constexpr std::size_t SirenQuerySiteLength = NearJumpLength;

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
