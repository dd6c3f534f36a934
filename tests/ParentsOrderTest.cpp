// The circle check of Mod Loader's parents on its own, both of its ways and the
// change from one to the other at any link: against a walk that asks of every
// link whether its parent reaches the child already.

#include "ParentsOrder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Whether `from` reaches `to` through the links made.
bool Reaches(const std::vector<std::vector<std::uint32_t>>& made, std::uint32_t from,
             std::uint32_t to) {
    std::vector<bool> seen(made.size());
    std::vector<std::uint32_t> waiting = {from};
    while (!waiting.empty()) {
        const std::uint32_t at = waiting.back();
        waiting.pop_back();
        if (at == to)
            return true;
        for (const std::uint32_t next : made[at]) {
            if (!seen[next]) {
                seen[next] = true;
                waiting.push_back(next);
            }
        }
    }
    return false;
}

// Random webs, and rings whose profiles name others a stride away (round in
// circles, as hostile settings are), each child naming its parents in turn.
TEST(ParentsOrder, RefusesWhatALinkByLinkWalkRefusesEitherWay) {
    std::uint32_t seed = 2027;
    const auto random = [&](std::uint32_t below) {
        seed = seed * 1103515245 + 12345;
        return (seed >> 8) % below;
    };
    for (int round = 0; round < 600; ++round) {
        const std::uint32_t count = 2 + random(40);
        std::vector<std::vector<std::uint32_t>> named(count);
        const bool ring = round % 3 == 0;
        const std::uint32_t stride = 1 + random(count);
        for (std::uint32_t p = 0; p < count; ++p) {
            const std::uint32_t links = random(7);
            for (std::uint32_t k = 1; k <= links; ++k) {
                const std::uint32_t to = ring ? (p + k * stride) % count : random(count);
                if (to != p)
                    named[p].push_back(to);
            }
        }
        std::size_t total = 0;
        for (const auto& each : named)
            total += each.size();
        for (const std::uint64_t budget :
             {std::uint64_t{0}, std::uint64_t{random(60)}, ParentsOrder::BudgetFor(total)}) {
            ParentsOrder order(count, total, budget);
            std::vector<std::vector<std::uint32_t>> made(count);
            for (std::uint32_t child = 0; child < count; ++child) {
                for (const std::uint32_t parent : named[child]) {
                    bool twice = false;
                    for (const std::uint32_t already : made[child])
                        twice = twice || already == parent;
                    if (twice)
                        continue;
                    const bool closes = Reaches(made, parent, child);
                    ASSERT_EQ(order.Closes(child, parent), closes)
                        << "round " << round << ", budget " << budget << ": " << child << " -> "
                        << parent;
                    if (!closes) {
                        order.Link(child, parent);
                        made[child].push_back(parent);
                    }
                }
            }
            if (budget == 0) {
                EXPECT_TRUE(order.ByLevels() || total == 0);
            }
        }
    }
}

} // namespace
