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
// (place in the pattern, place in the text), each cell found from cells at places
// no nearer the start in either string. Mod Loader's own matcher tries every split
// again at every star, and never ends on a line of stars against a name of stars
// (Wine lists such names).
class Swapped {
  public:
    Swapped(std::string_view pattern, std::string_view text)
        : ends{pattern, text}, width(text.size() + 1), cells((pattern.size() + 1) * width) {
        for (int side = 0; side < 2; ++side) {
            const std::string_view x = ends[side];
            std::vector<std::uint32_t>& star = stars[side];
            std::vector<std::uint8_t>& start = starts[side];
            star.resize(x.size() + 1);
            start.assign(x.size() + 1, 0);
            star[x.size()] = static_cast<std::uint32_t>(x.size());
            // Where the next star is, and whether no separator comes before it.
            std::size_t slash = x.size();
            for (std::size_t p = x.size(); p-- > 0;) {
                if (x[p] == '\\')
                    slash = p;
                star[p] = x[p] == '*' ? static_cast<std::uint32_t>(p) : star[p + 1];
                start[p] = slash >= star[p] ? Spans : 0;
            }
            start[x.size()] |= Spans;
            // The places a call's text starts at: the start, and where the rest after
            // a star (or two) begins; any star may be the first of a call's pattern,
            // which starts anywhere.
            if (side == 1)
                start[0] |= Starts;
            for (std::size_t p = 0; p < x.size(); ++p) {
                if (x[p] == '*')
                    start[p + (p + 1 < x.size() && x[p + 1] == '*' ? 2 : 1)] |= Starts;
            }
        }
    }

    bool Match() {
        const std::string_view a = ends[0], b = ends[1];
        // A call ends in a match only at a final star, or where the last letters of
        // both strings meet, one as the pattern's.
        if (!a.empty() && !b.empty() && a.back() != '*' && b.back() != '*' &&
            !OneMatches(a.back(), b.back()) && !OneMatches(b.back(), a.back()))
            return false;
        std::vector<std::uint32_t> columns; // where side 0's texts start, from the end
        for (std::size_t j = b.size() + 1; j-- > 0;) {
            if (starts[1][j] & Starts)
                columns.push_back(static_cast<std::uint32_t>(j));
        }
        for (std::size_t i = a.size() + 1; i-- > 0;) {
            // Only the calls some call makes: side 0's texts start where b's do,
            // side 1's where a's do. Side 0's star loops run over places in a,
            // side 1's over places in b.
            const bool side1 = (starts[0][i] & Starts) != 0;
            std::size_t column = 0;
            for (std::size_t j = b.size() + 1; j-- > 0;) {
                if (!side1) {
                    if (column == columns.size())
                        break;
                    j = columns[column];
                }
                std::uint8_t flags = 0;
                if (column < columns.size() && columns[column] == j) {
                    ++column;
                    flags |= Flags(0, Call(0, i, j), i < a.size() ? a[i] : '\0',
                                   i < a.size() ? &At(i + 1, j) : nullptr);
                }
                if (side1)
                    flags |= Flags(1, Call(1, j, i), j < b.size() ? b[j] : '\0',
                                   j < b.size() ? &At(i, j + 1) : nullptr);
                At(i, j) = flags;
            }
        }
        return (At(0, 0) & Matched) != 0;
    }

  private:
    // What a place of a string is: no separator before its next star; a call's text
    // starts there.
    enum : std::uint8_t { Spans = 1, Starts = 2 };
    // By side: the call matches; a call matches from some k on, to the end or to the
    // next separator (taken), the places of a star's loop.
    enum : std::uint8_t { Matched = 1, AnyFrom = 4, AnyInFolder = 16 };

    static std::uint8_t Flags(int side, bool matches, char at, const std::uint8_t* next) {
        std::uint8_t flags = 0;
        const auto from = static_cast<std::uint8_t>(AnyFrom << side);
        const auto folder = static_cast<std::uint8_t>(AnyInFolder << side);
        if (matches || (next != nullptr && (*next & from)))
            flags |= from;
        if (matches || (next != nullptr && at != '\\' && (*next & folder)))
            flags |= folder;
        if (matches)
            flags |= static_cast<std::uint8_t>(Matched << side);
        return flags;
    }

    // Side 0: the pattern is the end of the pattern given at p, the text the end of
    // the text given at t. Side 1 the other way round. Cells are kept by (place in
    // the pattern given, place in the text given) for both.
    std::uint8_t& At(std::size_t inPattern, std::size_t inText) {
        return cells[inPattern * width + inText];
    }
    std::uint8_t& CellOf(int side, std::size_t p, std::size_t t) {
        return side == 0 ? At(p, t) : At(t, p);
    }

    bool Call(int side, std::size_t p, std::size_t t) {
        const std::string_view x = ends[side], y = ends[1 - side];
        std::size_t star = stars[side][p];
        const std::size_t before = star - p;
        if (y.size() - t < before)
            return false;
        for (std::size_t k = 0; k < before; ++k) {
            if (!OneMatches(x[p + k], y[t + k]))
                return false;
        }
        if (star == x.size())
            return y.size() - t == before;
        bool spans = (starts[side][p] & Spans) != 0;
        if (star + 1 < x.size() && x[star + 1] == '*') {
            spans = true;
            ++star;
        }
        if (star + 1 == x.size())
            return true;
        // The loop's calls: the end of the text from k as the pattern, the rest of
        // this pattern as their text. The other side, at (k, star + 1).
        const int other = 1 - side;
        return (CellOf(other, t + before, star + 1) & ((spans ? AnyFrom : AnyInFolder) << other)) !=
               0;
    }

    std::string_view ends[2];
    std::vector<std::uint32_t> stars[2]; // the next star's place, by string
    std::vector<std::uint8_t> starts[2]; // Spans and Starts, by string
    std::size_t width;
    std::vector<std::uint8_t> cells; // the flags of each place in a and in b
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

} // namespace modloader

void ModPatterns::Add(std::string normalized) {
    if (normalized.find_first_of("*?") == std::string::npos)
        names[normalized];
    else
        wildcards.push_back(std::move(normalized));
}

void ModPatterns::Clear() {
    names.clear();
    wildcards.clear();
}

bool ModPatterns::Matches(const std::string& text) const {
    if (Empty())
        return false;
    // A pattern without a wildcard matches its own text alone, whatever the text
    // holds.
    const std::string normalized = modloader::Normalized(text);
    if (names.find(normalized) != names.end())
        return true;
    for (const std::string& pattern : wildcards) {
        if (modloader::Matches(pattern, normalized))
            return true;
    }
    return false;
}

bool ModLoaderMatch(const std::string& pattern, const std::string& text) {
    return modloader::Matches(modloader::Normalized(pattern), modloader::Normalized(text));
}
