// Mod Loader's wildcards, with its own matcher's answers at a cost bounded by the
// pattern's length times the text's.

#include "ModLoaderShared.h"
#include "strobara/ModLoader.h"
#include "strobara/RulesWork.h"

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
    // Places are kept in 24 bits: no name nor line of an ini comes near.
    static constexpr std::size_t Longest = 0xFFFFFF;

    Swapped(std::string_view pattern, std::string_view text)
        : ends{pattern, text}, width(text.size() + 1), cells((pattern.size() + 1) * width, '\0'),
          places(pattern.size() + text.size() + 2) {
        for (int side = 0; side < 2; ++side) {
            const std::string_view x = ends[side];
            std::uint32_t* const place = Places(side);
            place[x.size()] = static_cast<std::uint32_t>(x.size()) | Spans;
            // Where the next star is, and whether no separator comes before it.
            std::size_t slash = x.size();
            for (std::size_t p = x.size(); p-- > 0;) {
                if (x[p] == '\\')
                    slash = p;
                const std::uint32_t star =
                    x[p] == '*' ? static_cast<std::uint32_t>(p) : place[p + 1] & StarOf;
                place[p] = star | (slash >= star ? std::uint32_t{Spans} : 0u);
            }
            // The places a call's text starts at: the start, and where the rest after
            // a star (or two) begins; any star may be the first of a call's pattern,
            // which starts anywhere.
            if (side == 1)
                place[0] |= Starts;
            for (std::size_t p = 0; p < x.size(); ++p) {
                if (x[p] == '*')
                    place[p + (p + 1 < x.size() && x[p + 1] == '*' ? 2 : 1)] |= Starts;
            }
        }
    }

    bool Match() {
        const std::string_view a = ends[0], b = ends[1];
        STROBARA_WORK((a.size() + 1) * (b.size() + 1));
        // A call ends in a match only at a final star, or where the last letters of
        // both strings meet, one as the pattern's.
        if (!a.empty() && !b.empty() && a.back() != '*' && b.back() != '*' &&
            !OneMatches(a.back(), b.back()) && !OneMatches(b.back(), a.back()))
            return false;
        for (std::size_t i = a.size() + 1; i-- > 0;) {
            for (std::size_t j = b.size() + 1; j-- > 0;) {
                // Only the calls some call makes: side 0's texts start where b's do,
                // side 1's where a's do. Side 0's star loops run over places in a,
                // side 1's over places in b.
                char flags = 0;
                if (Places(1)[j] & Starts)
                    flags |= Flags(0, Call(0, i, j), i < a.size() ? a[i] : '\0',
                                   i < a.size() ? &At(i + 1, j) : nullptr);
                if (Places(0)[i] & Starts)
                    flags |= Flags(1, Call(1, j, i), j < b.size() ? b[j] : '\0',
                                   j < b.size() ? &At(i, j + 1) : nullptr);
                At(i, j) = flags;
            }
        }
        return (At(0, 0) & Matched) != 0;
    }

  private:
    // A place of a string: its next star's place, no separator before it, a call's
    // text starts there.
    enum : std::uint32_t { StarOf = 0xFFFFFF, Spans = 1u << 24, Starts = 1u << 25 };
    // By side: the call matches; a call matches from some k on, to the end or to the
    // next separator (taken), the places of a star's loop.
    enum : char { Matched = 1, AnyFrom = 4, AnyInFolder = 16 };

    static char Flags(int side, bool matches, char at, const char* next) {
        char flags = 0;
        const char from = static_cast<char>(AnyFrom << side);
        const char folder = static_cast<char>(AnyInFolder << side);
        if (matches || (next != nullptr && (*next & from)))
            flags |= from;
        if (matches || (next != nullptr && at != '\\' && (*next & folder)))
            flags |= folder;
        if (matches)
            flags |= static_cast<char>(Matched << side);
        return flags;
    }

    // The places of the pattern given, then those of the text given.
    std::uint32_t* Places(int side) { return &places[side == 0 ? 0 : ends[0].size() + 1]; }

    // Side 0: the pattern is the end of the pattern given at p, the text the end of
    // the text given at t. Side 1 the other way round. Cells are kept by (place in
    // the pattern given, place in the text given) for both.
    char& At(std::size_t inPattern, std::size_t inText) {
        return cells[inPattern * width + inText];
    }
    char& CellOf(int side, std::size_t p, std::size_t t) { return side == 0 ? At(p, t) : At(t, p); }

    bool Call(int side, std::size_t p, std::size_t t) {
        const std::string_view x = ends[side], y = ends[1 - side];
        const std::uint32_t place = Places(side)[p];
        std::size_t star = place & StarOf;
        const std::size_t before = star - p;
        if (y.size() - t < before)
            return false;
        for (std::size_t k = 0; k < before; ++k) {
            if (!OneMatches(x[p + k], y[t + k]))
                return false;
        }
        if (star == x.size())
            return y.size() - t == before;
        bool spans = (place & Spans) != 0;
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
    std::size_t width;
    std::string cells;                 // the flags of each place in a and in b
    std::vector<std::uint32_t> places; // of both strings
};

// Whether the end of x, read as a pattern, matches what follows y's last star (all
// of y, without one), with no star of x in it. Every match that ends at no final
// star ends so, for x the pattern or the text: its last call compares a starless
// end of one string, from any place, with the other's from just after a star.
[[nodiscard]] bool EndsAsTheRestOf(std::string_view x, std::string_view y) {
    const std::size_t star = y.rfind('*');
    const std::size_t rest = star == None ? y.size() : y.size() - star - 1;
    if (rest > x.size())
        return false;
    const std::size_t from = x.size() - rest;
    STROBARA_WORK(1 + rest);
    for (std::size_t i = 0; i < rest; ++i) {
        if (x[from + i] == '*' || !OneMatches(x[from + i], y[y.size() - rest + i]))
            return false;
    }
    return true;
}

} // namespace

namespace modloader {

bool Matches(std::string_view pattern, std::string_view text) {
    const std::size_t star = pattern.find('*');
    if (modloader::HasWildcard(text)) {
        // Most pairs are told apart by their ends alone, before a table of both.
        if (!pattern.empty() && !text.empty() && pattern.back() != '*' && text.back() != '*' &&
            !EndsAsTheRestOf(pattern, text) && !EndsAsTheRestOf(text, pattern))
            return false;
        return pattern.size() < Swapped::Longest && text.size() < Swapped::Longest &&
               Swapped(pattern, text).Match();
    }
    // What the matcher comes to when the text holds no wildcard, as no Windows name
    // does: swapped, the rest of the text is a pattern that matches only itself, so
    // the rest of the pattern must be the text's end, with no separator before it
    // unless the star spans them.
    const std::size_t before = star == None ? pattern.size() : star;
    STROBARA_WORK(1 + text.size());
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
    if (!modloader::HasWildcard(normalized))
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
        STROBARA_WORK(1);
        if (modloader::Matches(pattern, normalized))
            return true;
    }
    return false;
}

bool ModLoaderMatch(const std::string& pattern, const std::string& text) {
    return modloader::Matches(modloader::Normalized(pattern), modloader::Normalized(text));
}
