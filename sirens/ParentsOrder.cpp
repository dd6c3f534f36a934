#include "ParentsOrder.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr std::uint32_t NoLink = UINT32_MAX;

} // namespace

ParentsOrder::ParentsOrder(std::size_t count, std::size_t links, std::uint64_t budget)
    : firstChild(count, NoLink), from(count, 0), to(count, 0), budget(budget), order(count),
      seen(count, 0), cameFrom(count, 0), reachesChild(count, NoLink), level(count, 0),
      reaches(count, 0) {
    for (std::size_t i = 0; i < count; ++i)
        order[i] = static_cast<std::int32_t>(i);
    // The least of the links' square root and the profiles' count to the two
    // thirds, which bounds what all the links cost together.
    const double sparse = std::sqrt(static_cast<double>(links));
    const double dense = std::cbrt(static_cast<double>(count) * static_cast<double>(count));
    bound = static_cast<std::size_t>(std::max(1.0, std::min(sparse, dense)));
}

bool ParentsOrder::Closes(std::uint32_t child, std::uint32_t parent) {
    // Levels all 0 hold for any links: the way can change at any link.
    if (!byLevels && work >= budget)
        byLevels = true;
    if (byLevels)
        return level[child] >= level[parent] && ClosesByLevels(child, parent);
    return order[child] >= order[parent] && ClosesInOrder(child, parent);
}

bool ParentsOrder::ClosesInOrder(std::uint32_t child, std::uint32_t parent) {
    // No link leads to a profile no one names: placed before all, it closes none.
    if (firstChild[child] == NoLink) {
        order[child] = --lowest;
        return false;
    }
    // The parent reaches the child only through profiles placed no later.
    const std::int32_t upper = order[child];
    const std::int32_t lower = order[parent];
    forward.clear();
    backward.clear();
    ++stamp;
    if (Search(parent, true, child, upper, lower, &forward))
        return true;
    static_cast<void>(Search(child, false, NoLink, upper, lower, &backward));
    Reorder();
    return false;
}

bool ParentsOrder::Search(std::uint32_t start, bool up, std::uint32_t target, std::int32_t upper,
                          std::int32_t lower, std::vector<std::uint32_t>* visited) {
    waiting.assign(1, start);
    seen[start] = stamp;
    // Whether a profile reaches the child does not change while the child makes
    // its links (none of them leads to it): a way found is kept for its next
    // links, which mostly meet it.
    std::uint32_t at = start;
    bool found = up && (start == target || reachesChild[start] == target);
    const auto next = [&](std::uint32_t to) {
        ++work;
        const bool inside = up ? order[to] <= upper : order[to] >= lower;
        if (found || !inside || seen[to] == stamp)
            return;
        seen[to] = stamp;
        cameFrom[to] = at;
        waiting.push_back(to);
        found = up && (to == target || reachesChild[to] == target);
    };
    while (!waiting.empty() && !found) {
        at = waiting.back();
        waiting.pop_back();
        visited->push_back(at);
        if (up) {
            for (std::uint32_t link = from[at]; link < to[at]; ++link)
                next(parents[link]);
        } else {
            for (std::uint32_t link = firstChild[at]; link != NoLink; link = nextChild[link])
                next(owner[link]);
        }
    }
    if (!found)
        return false;
    for (std::uint32_t on = waiting.empty() ? start : waiting.back(); on != start;
         on = cameFrom[on])
        reachesChild[on] = target;
    reachesChild[start] = target;
    return true;
}

// The places the two searches went through, given out again: the child's side
// first, each side in the order it had.
void ParentsOrder::Reorder() {
    const auto byOrder = [this](std::uint32_t a, std::uint32_t b) { return order[a] < order[b]; };
    work += backward.size() + forward.size();
    std::sort(backward.begin(), backward.end(), byOrder);
    std::sort(forward.begin(), forward.end(), byOrder);
    places.clear();
    for (const std::vector<std::uint32_t>* side : {&backward, &forward}) {
        for (const std::uint32_t at : *side)
            places.push_back(order[at]);
    }
    std::sort(places.begin(), places.end());
    std::size_t next = 0;
    for (const std::vector<std::uint32_t>* side : {&backward, &forward}) {
        for (const std::uint32_t at : *side)
            order[at] = places[next++];
    }
}

bool ParentsOrder::ClosesByLevels(std::uint32_t child, std::uint32_t parent) {
    // 1. Back from the child, within its level: the profiles that reach it there.
    ++search;
    reaches[child] = search;
    waiting.assign(1, child);
    std::size_t looked = 0;
    bool whole = true;
    while (!waiting.empty() && whole) {
        const std::uint32_t at = waiting.back();
        waiting.pop_back();
        for (std::uint32_t link = firstChild[at]; link != NoLink; link = nextChild[link]) {
            ++work;
            if (++looked > bound) {
                whole = false;
                break;
            }
            const std::uint32_t before = owner[link];
            if (before == parent)
                return true;
            if (level[before] == level[child] && reaches[before] != search) {
                reaches[before] = search;
                waiting.push_back(before);
            }
        }
    }
    // 2. The parent's level: above the child's when the search was cut short (and
    // only the child is known to reach it), else the child's.
    if (!whole) {
        ++search;
        reaches[child] = search;
        level[parent] = level[child] + 1;
    } else if (level[parent] == level[child]) {
        return false;
    } else {
        level[parent] = level[child];
    }
    // 3. On from the parent, lifting what it reaches to its level: meeting a profile
    // that reaches the child closes a circle. The search goes on to its end all the
    // same, so that no link runs to a lower level.
    bool closes = false;
    waiting.assign(1, parent);
    while (!waiting.empty()) {
        const std::uint32_t at = waiting.back();
        waiting.pop_back();
        for (std::uint32_t link = from[at]; link < to[at]; ++link) {
            ++work;
            const std::uint32_t next = parents[link];
            closes = closes || reaches[next] == search;
            if (level[next] < level[at]) {
                level[next] = level[at];
                waiting.push_back(next);
            }
        }
    }
    return closes;
}

void ParentsOrder::Link(std::uint32_t child, std::uint32_t parent) {
    if (from[child] == to[child])
        from[child] = to[child] = static_cast<std::uint32_t>(parents.size());
    nextChild.push_back(firstChild[parent]);
    firstChild[parent] = static_cast<std::uint32_t>(parents.size());
    parents.push_back(parent);
    owner.push_back(child);
    ++to[child];
}
