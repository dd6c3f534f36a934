#pragma once

// What the parts of Mod Loader's rules share: its way with words, blanks, paths
// and patterns, and the longest line it reads.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace modloader {

// Names it mentions in its warnings are cut as its own buffers cut them.
constexpr std::size_t LongestIniLine = 2047;

// ASCII case-blind, as Mod Loader compares its keys.
[[nodiscard]] bool SameWord(std::string_view a, const char* b);

// The keys of a profile's Config Mod Loader reads, in any case; IgnoreAllFiles is
// IgnoreAllMods under another name.
enum class ConfigKey { Other, IgnoreAll, ExcludeAll, UseIfModule, Parents };
[[nodiscard]] ConfigKey ConfigKeyOf(std::string_view key);

// Less all of C's blanks at both ends, as Mod Loader trims.
[[nodiscard]] std::string_view Trimmed(std::string_view text);

// A path or a pattern as Mod Loader compares them: lower case, '\' for '/', no
// separator at the end; a name given with -mod keeps all but one of them.
[[nodiscard]] std::string Normalized(std::string text, bool oneSeparatorOnly = false);

// Whether a pattern, or a name, holds a wildcard.
[[nodiscard]] inline bool HasWildcard(std::string_view text) {
    // A plain loop: find_first_of searches the set once for every character, and
    // millions of entries are asked.
    for (const char c : text) {
        if (c == '*' || c == '?')
            return true;
    }
    return false;
}

// A section read as a profile's: Profiles.NAME.TYPE, three parts (its empty ones
// dropped already), NAME not starting with '$'; false for any other.
[[nodiscard]] bool ProfileSectionOf(std::string_view section, std::string_view* name,
                                    std::string_view* type);

// A layout older than profiles, and what Mod Loader makes of it. Plain arrays: a
// table of vectors would be built on the heap at every load.
struct Renamed {
    const char* from;
    const char* to;
};

struct OldLayout {
    const char* config;
    const char* priority;
    // The oldest: its priorities from 1 to 100 count the other way round, and it is
    // first rewritten into the next layout, whose Config section holds only its
    // renamed keys: without either, none is made, and the next rewrite never runs.
    bool oldest;
    Renamed lists[3]; // old section, new type; unused ones null
    Renamed keys[2];  // old Config key, new
};

inline constexpr OldLayout OldLayouts[] = {
    {"Config",
     "Priority",
     false,
     {{"IgnoreFiles", "IgnoreFiles"}, {"IgnoreMods", "IgnoreMods"}, {"IncludeMods", "IncludeMods"}},
     {{nullptr, nullptr}, {nullptr, nullptr}}},
    {"CONFIG",
     "PRIORITY",
     true,
     {{"EXCLUDE_FILES", "IgnoreFiles"}, {"INCLUDE_MODS", "IncludeMods"}, {nullptr, nullptr}},
     {{"EXCLUDE_ALL", "ExcludeAllMods"}, {"IGNORE_ALL", "IgnoreAllMods"}}},
};

// Mod Loader's wildcard match of normalized text, its answers at a cost of at most
// the pattern's length times the text's.
[[nodiscard]] bool Matches(std::string_view pattern, std::string_view text);

} // namespace modloader
