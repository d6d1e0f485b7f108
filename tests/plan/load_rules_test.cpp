#include "plan/evaluation.h"
#include "plan/load_rules.h"
#include "plan/tour.h"
#include "support/loaded_box.h"
#include "support/one_pack_table.h"
#include "support/plan_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace halvane {
namespace {

using test::box;
using test::PlanWorld;
using test::routeOf;

std::vector<int16_t> loadedIds(const Tour& tour) {
    std::vector<int16_t> ids;
    for (int i = 0; i < tour.loadedCount; ++i) {
        ids.push_back(tour.loaded[static_cast<std::size_t>(i)].id);
    }
    return ids;
}

// Two 10 x 10 x 10 packs side by side on the floor; the pack on top covers a
// 20 x 10 base.
TEST(LoadRules, SupportCountsOnlyTopFacesAtThePacksHeight) {
    const std::vector<Placement> floor{box({0, 0, 0}, {10, 10, 10}, 1),
                                       box({10, 0, 0}, {10, 10, 10}, 2)};
    const std::vector<Placement> uneven{box({0, 0, 0}, {10, 10, 10}, 1),
                                        box({10, 0, 0}, {10, 10, 8}, 2)};
    const std::vector<Placement> flat{box({0, 0, 0}, {10, 10, 10}, 1),
                                      box({10, 0, 10}, {10, 10, 0}, 2)};
    const struct {
        const char* why;
        const std::vector<Placement>& loaded;
        Placement placement;
        int share;
        bool supported;
    } cases[] = {
        {"on the floor", floor, box({0, 0, 0}, {20, 10, 10}, 3), 100, true},
        {"on both tops", floor, box({0, 0, 10}, {20, 10, 10}, 3), 100, true},
        {"three quarters on the tops", floor, box({5, 0, 10}, {20, 10, 10}, 3), 75, true},
        {"three quarters are too little for 76 %", floor, box({5, 0, 10}, {20, 10, 10}, 3), 76,
         false},
        {"a top lower than the pack holds nothing", uneven, box({0, 0, 10}, {20, 10, 10}, 3), 51,
         false},
        {"half is enough for 50 %", uneven, box({0, 0, 10}, {20, 10, 10}, 3), 50, true},
        {"an empty pack's face holds nothing", flat, box({0, 0, 10}, {20, 10, 10}, 3), 51, false},
        {"in the air", floor, box({0, 0, 11}, {20, 10, 10}, 3), 1, false},
        {"a raised pack without a base needs nothing", floor, box({0, 0, 30}, {0, 10, 10}, 3), 100,
         true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isSupported(c.placement, c.loaded, c.share), c.supported) << c.why;
    }
}

// Pack k is for stop k; pack 9's city is off the route.
TEST(LoadRules, DeliveryKeepsLaterStopsOffTheWayOfEarlierOnes) {
    std::vector<int16_t> stops(10, 0);
    for (int16_t k = 1; k < 9; ++k) {
        stops[static_cast<std::size_t>(k)] = k;
    }
    stops[9] = -1;
    const std::vector<Placement> loaded{box({0, 0, 0}, {10, 10, 10}, 2)};
    const struct {
        const char* why;
        Placement placement;
        bool keeps;
    } cases[] = {
        {"an earlier stop nearer the door", box({10, 0, 0}, {10, 10, 10}, 1), true},
        {"an earlier stop on top", box({0, 0, 10}, {10, 10, 10}, 1), true},
        {"a later stop nearer the door", box({10, 0, 0}, {10, 10, 10}, 3), false},
        {"a later stop nearer the door, touching only an edge", box({10, 10, 0}, {10, 10, 10}, 3),
         true},
        {"a later stop on top", box({5, 5, 10}, {10, 10, 10}, 3), false},
        {"a later stop beside it", box({0, 10, 0}, {10, 10, 10}, 3), true},
        {"an earlier stop, flat, at the wall behind it", box({0, 0, 0}, {0, 10, 10}, 1), false},
        {"the same stop nearer the door", box({10, 0, 0}, {10, 10, 10}, 2), true},
        {"a pack off the route", box({0, 10, 0}, {10, 10, 10}, 9), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keepsDeliveryOrder(c.placement, loaded, stops), c.keeps) << c.why;
    }
    // A pack placed before a loaded pack of an earlier stop, seen from the other side.
    const std::vector<Placement> early{box({10, 0, 0}, {10, 10, 10}, 1)};
    EXPECT_TRUE(keepsDeliveryOrder(box({0, 0, 0}, {10, 10, 10}, 3), early, stops));
    EXPECT_FALSE(keepsDeliveryOrder(box({10, 0, 10}, {10, 10, 10}, 3), early, stops));
}

// Packs 1 and 2 are fragile, 3 and 4 are not; pack 1 (or 3) lies on the floor.
TEST(LoadRules, FragilityKeepsSturdyPacksOffFragileOnes) {
    PlanWorld pw;
    pw.make(flag::PACKING | flag::FRAGILE, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    test::giveOnePackTable(pw.world, [](int c) { return c == 1 || c == 2; });
    const std::vector<Placement> fragileBelow{box({0, 0, 0}, {10, 10, 10}, 1)};
    const std::vector<Placement> sturdyBelow{box({0, 0, 0}, {10, 10, 10}, 3)};
    const std::vector<Placement> overhang{box({0, 0, 10}, {20, 10, 10}, 4)};
    const struct {
        const char* why;
        const std::vector<Placement>& loaded;
        Placement placement;
        bool keeps;
    } cases[] = {
        {"a sturdy pack on a fragile one", fragileBelow, box({5, 0, 10}, {10, 10, 10}, 3), false},
        {"a fragile pack on a fragile one", fragileBelow, box({5, 0, 10}, {10, 10, 10}, 2), true},
        {"a fragile pack on a sturdy one", sturdyBelow, box({5, 0, 10}, {10, 10, 10}, 2), true},
        {"a sturdy pack on a sturdy one", sturdyBelow, box({5, 0, 10}, {10, 10, 10}, 4), true},
        {"a sturdy pack touching only an edge of the top", fragileBelow,
         box({10, 0, 10}, {10, 10, 10}, 3), true},
        {"a sturdy pack above, not touching", fragileBelow, box({0, 0, 11}, {10, 10, 10}, 3), true},
        {"a sturdy pack beside a fragile one", fragileBelow, box({10, 0, 0}, {10, 10, 10}, 3),
         true},
        {"a fragile pack slid under a sturdy overhang", overhang, box({10, 0, 0}, {10, 10, 10}, 2),
         false},
        {"a sturdy pack slid under a sturdy overhang", overhang, box({10, 0, 0}, {10, 10, 10}, 3),
         true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keepsFragility(c.placement, c.loaded, pw.world), c.keeps) << c.why;
    }
    // Without a pack table no pack is fragile.
    pw.world.items.clear();
    EXPECT_TRUE(keepsFragility(box({5, 0, 10}, {10, 10, 10}, 3), fragileBelow, pw.world));
}

// Pack 1 (fragile) on the floor of a truck two packs high; pack 2 comes to
// rest on it, and is left behind under FRAGILE unless it is fragile too.
TEST(LoadRules, EvaluationLeavesASturdyPackOffAFragileOne) {
    const struct {
        uint32_t flags;
        bool secondFragile;
        int32_t penalty;
    } cases[] = {
        {0, false, 0},
        {flag::FRAGILE, false, 100},
        {flag::FRAGILE, true, 0},
    };
    for (const auto& c : cases) {
        PlanWorld pw;
        pw.make(flag::PACKING | c.flags, {{0, 0}, {10, 0}, {20, 0}}, 1, {10, 10, 20});
        pw.world.cities[0].pack.size = {0, 0, 0};
        pw.world.cities[1].pack.location = {0, 0, 0};
        pw.world.cities[2].pack.location = {0, 0, 10};
        test::giveOnePackTable(pw.world,
                               [&](int k) { return k == 1 || (k == 2 && c.secondFragile); });
        Tour tour = pw.tour({0, 1, 2}, {});
        EXPECT_EQ(evaluate(tour), c.penalty) << c.flags << " " << c.secondFragile;
    }
}

// The rules of the three-dimensional loading benchmarks in their own truck
// (60 long from the front wall to the door, 25 wide, 30 high) and the default
// share: support is three quarters of the base on tops directly beneath,
// and an item of a later stop lies neither in the tunnel from an item of an
// earlier stop to the door nor anywhere above it.
TEST(LoadRules, SupportAndDeliveryAreTheBenchmarksLoadingRules) {
    EXPECT_EQ(Setup::defaultSupportShare, 75);
    const std::vector<Placement> floor{box({0, 0, 0}, {20, 25, 10}, 1)};
    EXPECT_TRUE(isSupported(box({5, 0, 10}, {20, 10, 5}, 2), floor, 75)) << "15 of 20: 75 %";
    EXPECT_FALSE(isSupported(box({6, 0, 10}, {20, 10, 5}, 2), floor, 75)) << "14 of 20: 70 %";

    std::vector<int16_t> stops{0, 1, 2};
    // Item 1, of the first stop, halfway along the truck.
    const std::vector<Placement> early{box({20, 5, 10}, {20, 10, 10}, 1)};
    const struct {
        const char* why;
        Placement later;
        bool keeps;
    } cases[] = {
        {"behind it, towards the front wall", box({0, 5, 10}, {20, 10, 10}, 2), true},
        {"in its way to the door, apart from it", box({50, 0, 0}, {10, 25, 30}, 2), false},
        {"in its way to the door, across part of its width", box({40, 14, 19}, {5, 5, 5}, 2),
         false},
        {"doorwards beside its way", box({40, 15, 10}, {20, 10, 10}, 2), true},
        {"doorwards above its way", box({40, 5, 20}, {20, 10, 10}, 2), true},
        {"doorwards below its way", box({40, 5, 0}, {20, 10, 10}, 2), true},
        {"on top of it", box({25, 5, 20}, {10, 10, 10}, 2), false},
        {"above it, apart from it", box({25, 5, 25}, {10, 10, 5}, 2), false},
        {"above and behind it", box({0, 5, 20}, {20, 10, 10}, 2), true},
        {"below it", box({20, 5, 0}, {20, 10, 10}, 2), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keepsDeliveryOrder(c.later, early, stops), c.keeps) << c.why;
    }

    // Evaluation loads the last stop at the front wall and the first at the door.
    PlanWorld pw;
    pw.make(flag::ROUTING | flag::PACKING | flag::RET2DEP | flag::DELIVERY | flag::SUPPORT,
            {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, 1, {60, 25, 30});
    for (const int16_t c : {1, 2, 3}) {
        pw.world.cities[static_cast<std::size_t>(c)].pack = box({0, 0, 0}, {20, 25, 30}, c);
    }
    Tour tour = pw.tour({1, 2, 3, 0}, {0, 1, 2, 3});
    EXPECT_EQ(evaluate(tour), tour.length);
    EXPECT_EQ(loadedIds(tour), (std::vector<int16_t>{3, 2, 1, 0}));
    EXPECT_EQ(tour.loaded[0].location.x, 0);
    EXPECT_EQ(tour.loaded[2].location.x + tour.loaded[2].size.x, 60);
}

// Pack 1 on the floor, pack 2 (20 long) started above it: it comes to rest
// on pack 1 with half its base held.
TEST(LoadRules, EvaluationLeavesAPackWithoutSupportBehind) {
    const struct {
        uint32_t flags;
        int16_t share;
        int16_t loaded;
        int32_t penalty;
    } cases[] = {
        {0, 75, 2, 0},
        {flag::SUPPORT, 75, 1, 100},
        {flag::SUPPORT, 50, 2, 0},
    };
    for (const auto& c : cases) {
        PlanWorld pw;
        pw.make(flag::PACKING | c.flags, {{0, 0}, {10, 0}, {20, 0}}, 1, {30, 10, 100});
        pw.world.setSupportShare(c.share);
        pw.world.cities[1].pack.location = {0, 0, 0};
        pw.world.cities[2].pack = box({0, 0, 50}, {20, 10, 10}, 2);
        Tour tour = pw.tour({1, 2}, {});
        EXPECT_EQ(evaluate(tour), c.penalty) << c.flags << " " << c.share;
        EXPECT_EQ(tour.loadedCount, c.loaded) << c.flags << " " << c.share;
        if (c.loaded == 2) {
            EXPECT_EQ(tour.loaded[1].location, (Triple{0, 0, 10}));
        }
    }
}

// Cities 1 to 3 on a line; a truck that takes three packs along x. Under
// DELIVERY the load follows the route, last stop at the front wall, whatever
// the packs' order, and a route turned round turns the load round, also when
// the tour carries the record of its last packing.
TEST(LoadRules, DeliveryLoadsTheLastStopFirst) {
    PlanWorld pw;
    pw.make(flag::ROUTING | flag::PACKING | flag::RET2DEP | flag::DELIVERY,
            {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, 1, {30, 10, 10});
    for (City& city : pw.world.cities) {
        city.pack.location = {20, 0, 0};
    }
    Tour tour = pw.tour({1, 0, 2, 3}, {2, 3, 0, 1});
    evaluate(tour);
    EXPECT_EQ(loadedIds(tour), (std::vector<int16_t>{3, 2, 1, 0}));
    EXPECT_EQ(tour.loaded[0].location.x, 0);
    EXPECT_EQ(tour.loaded[2].location.x, 20);
    EXPECT_EQ(tour.penalty, 0);
    std::reverse(tour.cities.begin(), tour.cities.begin() + tour.cityCount);
    evaluate(tour);
    EXPECT_EQ(loadedIds(tour), (std::vector<int16_t>{1, 2, 3, 0}));
    EXPECT_EQ(tour.loaded[2].location.x, 20);
}

// Pack 3 (last stop) on the floor at the front; pack 2 comes to rest on it,
// reaching out over the floor behind it; pack 1 slides under that overhang,
// below a later stop's pack, so under DELIVERY it stays behind, its city off
// the route, and evaluating the plan again gives the same.
TEST(LoadRules, DeliveryLeavesAPackUnderALaterStopBehind) {
    for (const uint32_t delivery : {0u, flag::DELIVERY}) {
        PlanWorld pw;
        pw.make(flag::ROUTING | flag::PACKING | flag::RET2DEP | delivery,
                {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, 1, {20, 10, 20});
        pw.world.cities[3].pack = box({0, 0, 0}, {10, 10, 10}, 3);
        pw.world.cities[2].pack = box({0, 0, 15}, {20, 10, 10}, 2);
        pw.world.cities[1].pack = box({10, 0, 0}, {10, 10, 10}, 1);
        Tour tour = pw.tour({3, 2, 1, 0}, {0, 1, 2, 3});
        const int32_t fitness = evaluate(tour);
        if (delivery == 0) {
            EXPECT_EQ(tour.penalty, 0);
            continue;
        }
        EXPECT_EQ(tour.penalty, 100);
        EXPECT_EQ(loadedIds(tour), (std::vector<int16_t>{3, 2, 0}));
        EXPECT_EQ(routeOf(tour), (std::vector<int16_t>{0, 2, 3}));
        tour.lastPacking.forget();
        EXPECT_EQ(evaluate(tour), fitness);
        EXPECT_EQ(routeOf(tour), (std::vector<int16_t>{0, 2, 3}));
    }
}

// The packing heuristic brings a pack whose city left the route back at its
// cheapest place; evaluation then loads the packs last stop first, and under
// FINDSUP exactly where the heuristic put them.
TEST(LoadRules, TheHeuristicPutsEveryPackOnTheRoute) {
    for (const uint32_t findSupport : {0u, flag::FINDSUP}) {
        PlanWorld pw;
        pw.make(flag::ROUTING | flag::PACKING | flag::RET2DEP | flag::DELIVERY | findSupport,
                {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, 1, {30, 10, 10});
        Tour tour = pw.tour({0, 1, 2, 3}, {0, 1, 3});
        tour.heuristicPack();
        EXPECT_EQ(routeOf(tour), (std::vector<int16_t>{0, 1, 2, 3})) << findSupport;
        const std::vector<Placement> packed(tour.packs.begin(),
                                            tour.packs.begin() + tour.packCount);
        EXPECT_EQ(evaluate(tour), 60) << findSupport;
        EXPECT_EQ(loadedIds(tour), (std::vector<int16_t>{3, 2, 1, 0})) << findSupport;
        if (findSupport != 0) {
            EXPECT_TRUE(std::equal(packed.begin(), packed.end(), tour.loaded.begin()));
        }
    }
}

} // namespace
} // namespace halvane
