#pragma once

#include <cstdint>

// Severity of a log entry; any value outside 0..2 is Info.
using LogLevel = std::int32_t;

constexpr LogLevel LogError = 0;
constexpr LogLevel LogWarning = 1;
constexpr LogLevel LogDebug = 2;
