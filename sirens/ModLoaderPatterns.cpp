// Mod Loader's wildcards, matched as its own matcher matches, within a bound.

#include "ModLoaderShared.h"
#include "strobara/ModLoader.h"

namespace {

// Deeper than any name's stars go; a hostile pattern ends here.
constexpr int DeepestSwap = 8;

// The steps one match may take. Mod Loader's matcher tries every split at every
// star, so a line of stars takes it longer than the game has; a pattern that
// runs out matches nothing. An honest pattern takes a few hundred.
constexpr std::size_t MatchSteps = 100000;

[[nodiscard]] bool MatchAt(std::string_view pattern, std::size_t i, std::string_view text,
                           std::size_t j, int depth, std::size_t* steps) {
    if (depth > DeepestSwap)
        return false;
    for (; i < pattern.size(); ++i, ++j) {
        if (*steps == 0)
            return false;
        --*steps;
        const char c = pattern[i];
        if (c == '*') {
            bool spans = pattern.rfind('\\', i) == std::string_view::npos;
            if (i + 1 < pattern.size() && pattern[i + 1] == '*') {
                spans = true;
                ++i;
            }
            if (i + 1 == pattern.size())
                return true; // a final star matches everything
            const std::string_view rest = pattern.substr(i + 1);
            if (text.find_first_of("*?", j) == std::string_view::npos) {
                // What the loop below comes to when the text holds no wildcard, as no
                // Windows name does: swapped, the rest of the text is a pattern that
                // matches only itself, so `rest` must be the text's end, and no
                // separator may come before it unless the star spans them. A few
                // thousand such patterns against long names would cost seconds.
                if (depth + 1 > DeepestSwap || rest.size() > text.size() - j)
                    return false;
                const std::size_t k = text.size() - rest.size();
                return text.substr(k) == rest &&
                       (spans || text.substr(j, k - j).find('\\') == std::string_view::npos);
            }
            for (std::size_t k = j; k <= text.size() && *steps > 0; ++k) {
                // Mod Loader's own fault, kept: the rest of the pattern is matched
                // as the text, the rest of the text as the pattern.
                if (MatchAt(text.substr(k), 0, rest, 0, depth + 1, steps))
                    return true;
                if (k < text.size() && text[k] == '\\' && !spans)
                    return false;
            }
            return false;
        }
        if (j >= text.size())
            return false;
        if (c == '?') {
            if (text[j] == '\\')
                return false;
            continue;
        }
        if (c != text[j])
            return false;
    }
    return j == text.size();
}

} // namespace

namespace modloader {

bool Matches(std::string_view pattern, std::string_view text) {
    std::size_t steps = MatchSteps;
    return MatchAt(pattern, 0, text, 0, 0, &steps);
}

bool AnyMatches(const std::vector<std::string>& patterns, const std::string& text) {
    if (patterns.empty())
        return false;
    const std::string normalized = Normalized(text);
    for (const std::string& pattern : patterns) {
        if (Matches(pattern, normalized))
            return true;
    }
    return false;
}

} // namespace modloader

bool ModLoaderMatch(const std::string& pattern, const std::string& text) {
    return modloader::Matches(modloader::Normalized(pattern), modloader::Normalized(text));
}
