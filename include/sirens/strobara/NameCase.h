#pragma once

// Names compared as Windows compares them, case-blind (CompareStringOrdinal with
// ignore-case, as NTFS lists a folder): for the builds that run off Windows.

#include <cstdint>
#include <string>

// The upper case of a UTF-16 unit, as Windows' ordinal compare takes it.
[[nodiscard]] std::uint32_t UpcaseLikeWindows(std::uint32_t unit);

// Two UTF-8 names, unit by unit of their UTF-16 in upper case: <0, 0, >0.
[[nodiscard]] int CompareNamesLikeWindows(const std::string& a, const std::string& b);
