#pragma once

// Paths as the system takes them, in UTF-8: joined with its separator, and names
// told by their ends as it compares them, case-blind.

#include <string>

// The path of a name in a folder: the name alone in "" (the current folder), no
// second separator after one the folder ends in ('/' is one everywhere).
[[nodiscard]] std::string JoinPath(const std::string& folder, const std::string& name);

// Whether the name ends in `suffix` (".ini", ".strobara") in any case, as the
// system compares names; the suffix alone is no such name.
[[nodiscard]] bool EndsWithName(const std::string& name, const std::string& suffix);
