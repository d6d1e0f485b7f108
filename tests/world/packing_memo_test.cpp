/*
 * Keeps packings in a PackingMemo and asks for them again, to pin down when a kept result may be
 * reused. The first test changes one part of a start at a time and expects a miss, with the
 * unchanged start as the one hit. The second fills the memo one past its capacity and looks at
 * both ends of what remains. Both build their packs with the same helper, whose argument alone
 * makes two lists differ.
 */
#include "world/packing_memo.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace halvane {
namespace {

// Only the first size of a pack depends on the argument: 50 gives 50 to 54 and 70 gives 70 to 74.
// The changed values in the cases below have to differ from the ones made here, or a case would
// expect a miss for an equal start.
std::vector<Placement> somePacks(int16_t first) {
    std::vector<Placement> packs;
    for (int16_t i = 0; i < 5; ++i) {
        packs.push_back({static_cast<int16_t>(i % 3),
                         {static_cast<int16_t>(10 * i), 0, 7},
                         {static_cast<int16_t>(first + i), 40, 30},
                         static_cast<int16_t>(i + 1),
                         100 + i});
    }
    return packs;
}

// A packing is found again only from a start equal in every part that the
// heuristic reads, so no other start can take its result.
TEST(PackingMemo, FindsAPackingOnlyFromTheStartItWasKeptFor) {
    const std::vector<Placement> packs = somePacks(50);
    const std::vector<Placement> packed = somePacks(70);
    const Triple truck{500, 300, 300};
    const Triple extent{120, 80, 60};
    PackingMemo memo;
    memo.keep({truck, 1, packs}, packed, extent);

    struct Change {
        const char* why;
        bool found;
        std::function<void(PackingMemo::Start&, std::vector<Placement>&)> apply;
    };
    using S = PackingMemo::Start;
    using P = std::vector<Placement>;
    const Change changes[] = {
        {"the same start", true, [](S&, P&) {}},
        {"another truck", false, [](S& s, P&) { s.truck.z = 299; }},
        {"other switches", false, [](S& s, P&) { s.steering = 0; }},
        {"a pack fewer", false,
         [](S& s, P& p) {
             // Shortens the view in the start and leaves the vector alone, so the four packs still
             // seen equal the first four kept.
             s.packs = {p.data(), p.size() - 1};
         }},
        {"a turned pack", false, [](S&, P& p) { p[2].orientation = 5; }},
        {"a moved pack", false, [](S&, P& p) { p[4].location.y = 1; }},
        {"a longer pack", false, [](S&, P& p) { p[0].size.x = 51; }},
        {"another city's pack", false, [](S&, P& p) { p[3].id = 9; }},
        {"another penalty", false, [](S&, P& p) { p[1].penalty = 7; }},
        {"two packs swapped", false, [](S&, P& p) { std::swap(p[0], p[1]); }},
    };
    for (const Change& change : changes) {
        // A fresh copy for each case keeps one change from leaking into the next. The start looks
        // into this copy, so a change to the vector shows through it as well.
        std::vector<Placement> asked = packs;
        PackingMemo::Start start{truck, 1, asked};
        change.apply(start, asked);
        std::vector<Placement> out(start.packs.size());
        Triple outExtent{};
        ASSERT_EQ(memo.find(start, out, outExtent), change.found) << change.why;
        if (change.found) {
            EXPECT_EQ(out, packed);
            EXPECT_EQ(outExtent, extent);
        }
    }
}

// Keeping more packings than it holds replaces the oldest first.
TEST(PackingMemo, ReplacesTheOldestPacking) {
    PackingMemo memo;
    const auto truck = [](std::size_t k) { return Triple{static_cast<int16_t>(k + 1), 9, 9}; };
    const std::vector<Placement> packs = somePacks(50);
    // The bound is inclusive, so capacity + 1 packings are kept and only truck(0) has to give way.
    for (std::size_t k = 0; k <= PackingMemo::capacity; ++k) {
        memo.keep({truck(k), 0, packs}, somePacks(static_cast<int16_t>(k)), {});
    }
    std::vector<Placement> out(packs.size());
    Triple extent;
    EXPECT_FALSE(memo.find({truck(0), 0, packs}, out, extent));
    // 1 is now the oldest packing left and capacity the newest.
    for (const std::size_t k : {std::size_t{1}, PackingMemo::capacity}) {
        ASSERT_TRUE(memo.find({truck(k), 0, packs}, out, extent)) << k;
        EXPECT_EQ(out, somePacks(static_cast<int16_t>(k))) << k;
    }
}

} // namespace
} // namespace halvane
