#pragma once

// Whether a new link between Mod Loader's profiles would close a circle of
// parents, kept cheap for thousands of profiles whatever their links.

#include <cstddef>
#include <cstdint>
#include <vector>

// Two ways, the first as long as it stays cheap:
// - an order of the profiles in which every link runs from a child to a parent
//   placed after it (Pearce and Kelly's dynamic topological order): a link that
//   runs so closes nothing; one that runs back is checked by a search of the
//   profiles placed between its two ends, and the order mended around it. Fast on
//   the webs settings hold, but a web can make each search cover most profiles;
// - so, past a budget of work in proportion to the links, levels of the profiles
//   such that no link runs to a lower level (Bender, Fineman, Gilbert and Tarjan's
//   incremental cycle detection for sparse links), whose links together cost at
//   most their number to the power 1.5.
// Profiles by place; they make their links one after the other, so a profile's
// parents lie together in one array.
class ParentsOrder {
  public:
    // `links`: how many links may be made, for the bound; `budget`: the work after
    // which levels are used.
    ParentsOrder(std::size_t count, std::size_t links, std::uint64_t budget);
    // The order's searches may look at 64 links for each link made: the webs of
    // settings seen take from 3 (a chain) to 32 (5,000 profiles of 200 Parents).
    [[nodiscard]] static std::uint64_t BudgetFor(std::size_t links) {
        return 64 * static_cast<std::uint64_t>(links) + 65536;
    }

    // Whether the link would close a circle: the parent reaches the child already.
    [[nodiscard]] bool Closes(std::uint32_t child, std::uint32_t parent);
    // Links are made a child's at a time, all of them before the next child's.
    void Link(std::uint32_t child, std::uint32_t parent);

    // A profile's links: from `First` on, `Count` of them, in `parents`.
    [[nodiscard]] std::uint32_t First(std::size_t place) const { return from[place]; }
    [[nodiscard]] std::uint32_t Count(std::size_t place) const { return to[place] - from[place]; }
    // How many links the checks have looked at, and whether they went by levels.
    [[nodiscard]] std::uint64_t Work() const { return work; }
    [[nodiscard]] bool ByLevels() const { return byLevels; }
    std::vector<std::uint32_t> parents; // every link's parent

  private:
    bool ClosesInOrder(std::uint32_t child, std::uint32_t parent);
    bool ClosesByLevels(std::uint32_t child, std::uint32_t parent);
    bool Search(std::uint32_t start, bool up, std::uint32_t target, std::int32_t upper,
                std::int32_t lower, std::vector<std::uint32_t>* visited);
    void Reorder();

    std::vector<std::uint32_t> owner;      // every link's child
    std::vector<std::uint32_t> nextChild;  // the next link to the same parent
    std::vector<std::uint32_t> firstChild; // by profile: the last link made to it
    std::vector<std::uint32_t> from, to;   // by profile: its links
    std::vector<std::uint32_t> waiting;
    std::uint64_t work = 0;
    std::uint64_t budget;
    bool byLevels = false;

    // The order, and its searches.
    std::vector<std::int32_t> order;
    std::vector<std::uint32_t> seen;
    std::vector<std::uint32_t> cameFrom;     // in a search: the profile a profile was met from
    std::vector<std::uint32_t> reachesChild; // by profile: the child it is known to reach
    std::vector<std::uint32_t> forward, backward;
    std::vector<std::int32_t> places;
    std::uint32_t stamp = 0;
    std::int32_t lowest = 0;

    // The levels, and their searches.
    std::vector<std::uint32_t> level;
    std::vector<std::uint32_t> reaches; // by profile: the search it reaches the child in
    std::size_t bound;
    std::uint32_t search = 0;
};
