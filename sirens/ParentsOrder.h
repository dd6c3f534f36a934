#pragma once

// Whether a new link between Mod Loader's profiles would close a circle of
// parents, kept cheap for thousands of profiles whatever their links.

#include <cstddef>
#include <cstdint>
#include <vector>

// An order of the profiles in which every link runs from a child to a parent placed
// after it (Pearce and Kelly's dynamic topological order). A link that already runs
// so closes nothing; one that runs back is checked by a search of the profiles
// placed between its two ends alone, and the order mended around it. Profiles by
// place; they make their links one after the other, so a profile's parents lie
// together in one array.
class ParentsOrder {
  public:
    explicit ParentsOrder(std::size_t count);

    // Whether the link would close a circle: the parent reaches the child already.
    [[nodiscard]] bool Closes(std::uint32_t child, std::uint32_t parent);
    // Links are made a child's at a time, all of them before the next child's.
    void Link(std::uint32_t child, std::uint32_t parent);

    // A profile's links: from `First` on, `Count` of them, in `parents`.
    [[nodiscard]] std::uint32_t First(std::size_t place) const { return from[place]; }
    [[nodiscard]] std::uint32_t Count(std::size_t place) const { return to[place] - from[place]; }
    std::vector<std::uint32_t> parents; // every link's parent

  private:
    bool Search(std::uint32_t start, bool up, std::uint32_t target, std::int32_t upper,
                std::int32_t lower, std::vector<std::uint32_t>* visited);
    void Reorder();

    std::vector<std::int32_t> order;
    std::vector<std::uint32_t> owner;      // every link's child
    std::vector<std::uint32_t> nextChild;  // the next link to the same parent
    std::vector<std::uint32_t> firstChild; // by profile: the last link made to it
    std::vector<std::uint32_t> from, to;   // by profile: its links
    std::vector<std::uint32_t> seen;
    std::vector<std::uint32_t> cameFrom;     // in a search: the profile a profile was met from
    std::vector<std::uint32_t> reachesChild; // by profile: the child it is known to reach
    std::vector<std::uint32_t> waiting, forward, backward;
    std::vector<std::int32_t> places;
    std::uint32_t stamp = 0;
    std::int32_t lowest = 0;
};
