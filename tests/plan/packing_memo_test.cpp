/*
 * Feeds a packing memo made-up packings and checks what longestPrefix hands back for a start: how
 * many leading packs it shares with a kept packing, how many of those were placed, their
 * placements and their left-out flags. No heuristic runs here. Placements are invented so that
 * each result can be traced to the packing it came from. Each test fills a memo through keep and
 * then asks, either with a start it changed or after more packings than the memo holds.
 */
#include "plan/packing_memo.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <span>
#include <vector>

namespace halvane {
namespace {

// Five packs that differ from each other in every field but y, z and the lower two edges. The x
// edge runs from `first` to first + 4, so lists made with different `first` values already differ
// at their first pack.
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

// Keeps a packing given part by part.
void keep(PackingMemo& memo, const PackingMemo::Start& start, const std::vector<Placement>& packed,
          std::span<const bool> leftOut) {
    PackingMemo::Packing packing;
    packing.held = true;
    packing.truck = start.truck;
    packing.steering = start.steering;
    packing.from.assign(start.packs.begin(), start.packs.end());
    packing.packed = packed;
    // The flags follow the order of `from`, not of `packed`: flag i tells whether pack i of the
    // start was left out.
    packing.leftOut.assign(leftOut.begin(), leftOut.end());
    memo.keep(packing);
}

// A packing of five packs that left out the second and the fifth.
struct KeptPacking {
    KeptPacking() {
        // Placed packs come first in placing order, then the left-out ones: packs 1, 3 and 4 of
        // the start, then 2 and 5.
        packed = {from[0], from[2], from[3], from[1], from[4]};
        // Locations unlike those in `from`, so a memo that returned the start's packs instead of
        // the packed ones would be caught.
        packed[0].location = {1, 2, 3};
        packed[1].location = {4, 5, 6};
        packed[2].location = {7, 8, 9};
        keep(memo, {truck, 1, from}, packed, leftOut);
    }

    const Triple truck{500, 300, 300};
    const std::vector<Placement> from = somePacks(50);
    std::vector<Placement> packed;
    const std::array<bool, 5> leftOut{false, true, false, false, true};
    PackingMemo memo;
};

// A kept packing serves a start only as far as that start equals the one it
// was kept for in every part the heuristic reads, so no other start takes a
// placement it would not make; what it gives is the kept packing's own.
TEST(PackingMemo, GivesThePrefixAStartSharesWithAKeptPacking) {
    // `length` is the expected shared prefix. A change to pack index i leaves the i packs before
    // it, while another truck or steering leaves none.
    struct Change {
        const char* why;
        int length;
        std::function<void(PackingMemo::Start&, std::vector<Placement>&)> apply;
    };
    using S = PackingMemo::Start;
    using P = std::vector<Placement>;
    const Change changes[] = {
        {"the same start", 5, [](S&, P&) {}},
        {"another truck", 0, [](S& s, P&) { s.truck.z = 299; }},
        {"other switches", 0, [](S& s, P&) { s.steering = 0; }},
        {"a pack fewer", 4,
         [](S& s, P& p) {
             s.packs = {p.data(), p.size() - 1};
         }},
        {"a pack more", 5,
         [](S& s, P& p) {
             // Growing the vector may move its storage, so the span has to be set again
             // afterwards.
             p.push_back(p[0]);
             s.packs = p;
         }},
        {"a turned pack", 2, [](S&, P& p) { p[2].orientation = 5; }},
        {"a moved pack", 4, [](S&, P& p) { p[4].location.y = 1; }},
        {"a longer pack", 0, [](S&, P& p) { p[0].size.x = 51; }},
        {"another city's pack", 3, [](S&, P& p) { p[3].id = 9; }},
        {"another penalty", 1, [](S&, P& p) { p[1].penalty = 7; }},
        {"two packs swapped", 0, [](S&, P& p) { std::swap(p[0], p[1]); }},
    };
    const KeptPacking kept;
    // Placed packs among the first n of the start, for n from 0 to 5. With the second and fifth
    // left out, a prefix of 4 holds 3 placed packs and a prefix of 5 still 3.
    const std::array<int, 6> placedAmong{0, 1, 1, 2, 3, 3};
    for (const Change& change : changes) {
        std::vector<Placement> asked = kept.from;
        // The start only views `asked`, so changes that edit a pack in place reach it without
        // touching the span.
        PackingMemo::Start start{kept.truck, 1, asked};
        change.apply(start, asked);
        // Six entries, since the start with a pack more has six packs.
        std::array<Placement, 6> placed{};
        std::array<bool, 6> leftOut{};
        const PackingMemo::Prefix prefix = kept.memo.longestPrefix(start, placed, leftOut);
        ASSERT_EQ(prefix.length, change.length) << change.why;
        const auto length = static_cast<std::size_t>(prefix.length);
        ASSERT_EQ(prefix.placed, placedAmong[length]) << change.why;
        for (std::size_t i = 0; i < length; ++i) {
            EXPECT_EQ(leftOut[i], kept.leftOut[i]) << change.why << ", pack " << i;
        }
        for (std::size_t j = 0; j < static_cast<std::size_t>(prefix.placed); ++j) {
            EXPECT_EQ(placed[j], kept.packed[j]) << change.why << ", placed " << j;
        }
    }
}

// Of two kept packings the one sharing more packs with the start serves it.
TEST(PackingMemo, TakesTheLongestPrefix) {
    KeptPacking kept;
    std::vector<Placement> other = kept.from;
    other[3].penalty = 1;
    std::vector<Placement> otherPacked = other;
    // Marks this packing: its first placement is at (9, 9, 9), the other's at (1, 2, 3).
    otherPacked[0].location = {9, 9, 9};
    const std::array<bool, 5> none{};
    keep(kept.memo, {kept.truck, 1, other}, otherPacked, none);
    std::vector<Placement> asked = kept.from;
    asked[4].penalty = 1;
    std::array<Placement, 5> placed{};
    std::array<bool, 5> leftOut{};
    // The start differs from the first packing at index 4 but from the second already at index 3,
    // so the older one must win with 4 against 3.
    EXPECT_EQ(kept.memo.longestPrefix({kept.truck, 1, asked}, placed, leftOut).length, 4);
    EXPECT_EQ(placed[0], kept.packed[0]);
    // Now the roles are reversed and the newer packing wins, so neither age nor position in the
    // memo can explain both answers.
    asked = other;
    asked[4].penalty = 1;
    EXPECT_EQ(kept.memo.longestPrefix({kept.truck, 1, asked}, placed, leftOut).length, 4);
    EXPECT_EQ(placed[0], otherPacked[0]);
}

// Keeping more packings than it holds replaces the oldest first.
TEST(PackingMemo, ReplacesTheOldestPacking) {
    PackingMemo memo;
    const auto truck = [](std::size_t k) { return Triple{static_cast<int16_t>(k + 1), 9, 9}; };
    const std::vector<Placement> packs = somePacks(50);
    const std::array<bool, 5> none{};
    // Runs capacity + 1 times, one packing too many, so the packing for truck(0) has to go. Each
    // has its own truck, so a start can match no packing but its own.
    for (std::size_t k = 0; k <= PackingMemo::capacity; ++k) {
        keep(memo, {truck(k), 0, packs}, somePacks(static_cast<int16_t>(k)), none);
    }
    std::array<Placement, 5> placed{};
    std::array<bool, 5> leftOut{};
    EXPECT_EQ(memo.longestPrefix({truck(0), 0, packs}, placed, leftOut).length, 0);
    // The oldest packing that must survive and the newest. The first placed pack's x edge equals
    // k, which shows whose placements came back.
    for (const std::size_t k : {std::size_t{1}, PackingMemo::capacity}) {
        ASSERT_EQ(memo.longestPrefix({truck(k), 0, packs}, placed, leftOut).length, 5) << k;
        EXPECT_EQ(placed[0], somePacks(static_cast<int16_t>(k))[0]) << k;
    }
}

// A packing's storage goes to the memo, and storage handed back, still
// holding an older packing, is overwritten in full by the next one.
TEST(PackingMemo, KeepsAPackingPlacedAnew) {
    const KeptPacking given;
    PackingMemo memo;
    PackingMemo::Packing packing;
    const std::vector<Placement> other = somePacks(60);
    // The same object is passed each time, so the last round fills whatever storage the earlier
    // keeps gave back.
    for (std::size_t k = 0; k <= PackingMemo::capacity; ++k) {
        packing.held = true;
        packing.truck = given.truck;
        packing.steering = 1;
        const bool last = k == PackingMemo::capacity;
        packing.from = last ? given.from : other;
        packing.packed = last ? given.packed : other;
        packing.leftOut.assign(given.leftOut.begin(), given.leftOut.end());
        // Earlier rounds leave nothing out and place all five packs, the last places three. A flag
        // or pack surviving from an older round would show in the checks below.
        if (!last) {
            packing.leftOut.assign(5, false);
        }
        memo.keep(packing);
        ASSERT_FALSE(packing.held) << k;
    }
    std::array<Placement, 5> placed{};
    std::array<bool, 5> leftOut{};
    // The `other` packs start with an x edge of 60 instead of 50, so they share no prefix with
    // this start and the last packing alone can answer.
    const PackingMemo::Prefix prefix =
        memo.longestPrefix({given.truck, 1, given.from}, placed, leftOut);
    ASSERT_EQ(prefix.length, 5);
    ASSERT_EQ(prefix.placed, 3);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(leftOut[i], given.leftOut[i]) << i;
    }
    for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_EQ(placed[j], given.packed[j]) << j;
    }
}

} // namespace
} // namespace halvane
