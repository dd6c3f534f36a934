#pragma once

// The steps the rules take over Mod Loader's settings, counted in the shape
// fuzzer's build of them alone (STROBARA_COUNT_WORK): it holds them to the
// settings' bytes, where time would vary. Elsewhere the count is nothing.

#include <cstdint>

#ifdef STROBARA_COUNT_WORK
inline std::uint64_t g_rulesWork = 0;
#define STROBARA_WORK(steps) (g_rulesWork += static_cast<std::uint64_t>(steps))
#else
#define STROBARA_WORK(steps) static_cast<void>(0)
#endif
