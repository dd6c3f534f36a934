#pragma once

#include "strobara/HostCheck.h"

// The whole load, run on process attach: true keeps the module loaded.
[[nodiscard]] bool RunLoadSequence();
