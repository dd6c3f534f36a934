// Mod Loader's wildcards, with its own matcher's answers at a cost bounded by the
// pattern's length times the text's.

#include "ModLoaderShared.h"
#include "strobara/ModLoader.h"

#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t None = std::string_view::npos;

[[nodiscard]] bool OneMatches(char pattern, char text) {
    return pattern == '?' ? text != '\\' : pattern == text;
}

// Mod Loader's matcher, read as it runs: the pattern is compared a character at a
// time up to its first star; a final star matches everything; otherwise for each
// place k from there (up to the first separator after it, unless the star spans
// them) the rest of the text is matched as a pattern against the rest of the
// pattern as its text: its own fault, kept. Each call is one pattern and one text,
// each the end of one of the two strings given, so the answers fill two tables of
// (place in the pattern, place in the text), each cell found from cells further
// on. Mod Loader's own matcher tries every split again at every star, and never
// ends on a line of stars against a name of stars (Wine lists such names).
class Swapped {
  public:
    Swapped(std::string_view pattern, std::string_view text)
        : a(pattern), b(text), width(b.size() + 1), cells((a.size() + 1) * width) {}

    bool Match() {
        // Every cell depends only on cells whose places add up to more.
        for (std::size_t sum = a.size() + b.size() + 1; sum-- > 0;) {
            const std::size_t first = sum > b.size() ? sum - b.size() : 0;
            const std::size_t last = sum < a.size() ? sum : a.size();
            for (std::size_t i = first; i <= last; ++i) {
                Cell& cell = At(i, sum - i);
                cell.run[0] = Run(a, b, i, sum - i, 0);
                cell.run[1] = Run(b, a, sum - i, i, 1);
                cell.matches[0] = Call(a, b, i, sum - i, 0);
                cell.matches[1] = Call(b, a, sum - i, i, 1);
                for (int side = 0; side < 2; ++side) {
                    // The places k of the side's pattern, from here on.
                    const std::string_view x = side == 0 ? a : b;
                    const std::size_t k = side == 0 ? i : sum - i;
                    const bool more = k < x.size();
                    const Cell* next =
                        more ? &At(side == 0 ? i + 1 : i, side == 0 ? sum - i : sum - i + 1)
                             : nullptr;
                    cell.anyFrom[side] = cell.matches[side] || (more && next->anyFrom[side]);
                    cell.anyInFolder[side] =
                        cell.matches[side] || (more && x[k] != '\\' && next->anyInFolder[side]);
                }
            }
        }
        return At(0, 0).matches[0];
    }

  private:
    struct Cell {
        std::uint32_t run[2] = {0, 0}; // characters alike from here, to the pattern's star
        bool matches[2] = {false, false};
        // Whether a call matches from some k on, to the end or to the next separator
        // (taken): the places of a star's loop.
        bool anyFrom[2] = {false, false};
        bool anyInFolder[2] = {false, false};
    };

    // Side 0: the pattern is the end of `a` at i, the text the end of `b` at j. Side
    // 1: the pattern is the end of `b`, the text the end of `a`. Cells are kept by
    // (place in a, place in b) for both.
    Cell& At(std::size_t inA, std::size_t inB) { return cells[inA * width + inB]; }
    const Cell& CellOf(int side, std::size_t p, std::size_t t) {
        return side == 0 ? At(p, t) : At(t, p);
    }

    std::uint32_t Run(std::string_view x, std::string_view y, std::size_t p, std::size_t t,
                      int side) {
        if (p >= x.size() || t >= y.size() || x[p] == '*' || !OneMatches(x[p], y[t]))
            return 0;
        return 1 + CellOf(side, p + 1, t + 1).run[side];
    }

    bool Call(std::string_view x, std::string_view y, std::size_t p, std::size_t t, int side) {
        std::size_t star = x.find('*', p);
        const std::size_t before = (star == None ? x.size() : star) - p;
        if (CellOf(side, p, t).run[side] < before)
            return false;
        if (star == None)
            return y.size() - t == before;
        const std::size_t backslash = x.find('\\', p);
        bool spans = backslash == None || backslash > star;
        if (star + 1 < x.size() && x[star + 1] == '*') {
            spans = true;
            ++star;
        }
        if (star + 1 == x.size())
            return true;
        // The loop's calls: the end of the text from k as the pattern, the rest of
        // this pattern as their text. The other side, at (k, star + 1).
        const Cell& from = CellOf(1 - side, t + before, star + 1);
        return spans ? from.anyFrom[1 - side] : from.anyInFolder[1 - side];
    }

    std::string_view a, b;
    std::size_t width;
    std::vector<Cell> cells;
};

} // namespace

namespace modloader {

bool Matches(std::string_view pattern, std::string_view text) {
    const std::size_t star = pattern.find('*');
    if (text.find_first_of("*?") != None)
        return Swapped(pattern, text).Match();
    // What the matcher comes to when the text holds no wildcard, as no Windows name
    // does: swapped, the rest of the text is a pattern that matches only itself, so
    // the rest of the pattern must be the text's end, with no separator before it
    // unless the star spans them.
    const std::size_t before = star == None ? pattern.size() : star;
    if (text.size() < before)
        return false;
    for (std::size_t i = 0; i < before; ++i) {
        if (!OneMatches(pattern[i], text[i]))
            return false;
    }
    if (star == None)
        return text.size() == before;
    bool spans = pattern.substr(0, star).find('\\') == None;
    std::size_t last = star;
    if (last + 1 < pattern.size() && pattern[last + 1] == '*') {
        spans = true;
        ++last;
    }
    if (last + 1 == pattern.size())
        return true;
    const std::string_view rest = pattern.substr(last + 1);
    if (rest.size() > text.size() - before)
        return false;
    const std::size_t k = text.size() - rest.size();
    return text.substr(k) == rest && (spans || text.substr(before, k - before).find('\\') == None);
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
