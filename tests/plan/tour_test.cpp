/*
 * Checks how a tour keeps its route and its packs in step, on a six-city world whose distances are
 * easy to work out by hand. Most tests walk a table of cases: they fill route and packs
 * separately, call one operation and compare what `routeOf` and `packIds` read back. The flag word
 * of the world decides which half of the tour takes part, so many cases differ in flags alone. The
 * randomising test instead replays the expected draws on a second generator with the same seed.
 */
#include "base/random.h"
#include "plan/tour.h"
#include "support/plan_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace halvane {
namespace {

using test::packIds;
using test::PlanWorld;
using test::routeOf;

// Cities 0..4 on a line ten apart, city 5 above city 2.
const std::vector<test::Spot> lineSpots = {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {20, 10}};

// `packed` and `route` are separate lists because a tour can hold the pack of a city that its
// route no longer visits. The "pack held" case depends on that difference.
struct TakeCase {
    const char* why;
    uint32_t flags;
    std::vector<int16_t> packed;
    std::vector<int16_t> route;
    int16_t city;
    std::vector<int16_t> expectedRoute;
    std::vector<int16_t> expectedPacks;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case prints its reason
// instead of a dump of the struct's bytes.
void PrintTo(const TakeCase& c, std::ostream* os) {
    *os << c.why;
}

class TakeTest : public testing::TestWithParam<TakeCase> {};

TEST_P(TakeTest, InsertsCityAndPackOnlyWhenMissing) {
    const TakeCase& c = GetParam();
    PlanWorld pw;
    pw.make(c.flags, lineSpots);
    Tour tour(pw.world);
    tour.clear();
    for (int16_t id : c.packed) {
        tour.addPack(pw.world.cities[static_cast<std::size_t>(id)].pack);
    }
    for (int16_t id : c.route) {
        // Room is made before the write because the next line stores at the old count and only
        // then raises it. With three cities, room for four is requested and index 3 is written.
        tour.roomForCities(tour.cityCount + 1);
        tour.city(tour.cityCount++) = id;
    }
    Cargo& cargo = tour; // the packing code reaches take through the cargo
    cargo.take(pw.world.cities[static_cast<std::size_t>(c.city)].pack);
    EXPECT_EQ(routeOf(tour), c.expectedRoute);
    EXPECT_EQ(packIds(tour), c.expectedPacks);
}

constexpr uint32_t routing = flag::ROUTING;
constexpr uint32_t closed = flag::ROUTING | flag::RET2DEP;

// The costs quoted in the cases are the sum of the two new edges, with the replaced edge not
// subtracted. In "cheapest", city 2 costs 20 + 10 = 30 after city 0, 10 + 10 = 20 after city 1 and
// 10 + 20 = 30 on the closing edge, so it lands after city 1. The pack goes to the end of the
// packs wherever the city lands.
INSTANTIATE_TEST_SUITE_P(
    Tour, TakeTest,
    testing::Values(
        // cost(0) = 30, cost(1) = 20: the cheaper two-edge position wins.
        TakeCase{"cheapest", closed, {0, 1, 3}, {0, 1, 3}, 2, {0, 1, 2, 3}, {0, 1, 3, 2}},
        // City 5 costs 32 after 0 and 32 after 2: the earlier position wins.
        TakeCase{"tie", closed, {0, 2, 4}, {0, 2, 4}, 5, {0, 5, 2, 4}, {0, 2, 4, 5}},
        // Open route: 4 is nearer to the last city (20) than to city 1 (30): appended.
        TakeCase{"open", routing, {0, 1, 2}, {0, 1, 2}, 4, {0, 1, 2, 4}, {0, 1, 2, 4}},
        // Closed route: the closing edges cost 60 against 50, so 4 goes after 1.
        TakeCase{"closed", closed, {0, 1, 2}, {0, 1, 2}, 4, {0, 1, 4, 2}, {0, 1, 2, 4}},
        // Closed route: breaking the closing edge 0 -> 3 is the cheapest (30 < 40).
        TakeCase{"closing", closed, {3, 4, 0}, {3, 4, 0}, 1, {3, 4, 0, 1}, {3, 4, 0, 1}},
        TakeCase{"in route", closed, {0, 1, 2}, {0, 1, 2}, 1, {0, 1, 2}, {0, 1, 2}},
        // The pack is held but its city was dropped: only the route changes. Both
        // positions of a closed two-city route cost 30, so the first one is kept.
        TakeCase{"pack held", closed, {0, 1, 2}, {0, 1}, 2, {0, 2, 1}, {0, 1, 2}},
        TakeCase{"empty route", closed, {}, {}, 3, {3}, {3}},
        TakeCase{"one city", closed, {0}, {0}, 3, {0, 3}, {0, 3}},
        // Without ROUTING the route stays empty; only the pack is taken.
        TakeCase{"no routing", flag::PACKING, {0}, {}, 3, {}, {0, 3}}),
    [](const testing::TestParamInfo<TakeCase>& info) {
        // GoogleTest does not accept spaces in the name of a parameterised test, and the names
        // must differ within the suite, so each `why` above has to stay unique.
        std::string name = info.param.why;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// SetUp gives every test a fresh world with ROUTING alone. Tests that need other flags either set
// the flag word again or call `make` once more.
class TourTest : public testing::Test {
protected:
    PlanWorld pw;
    void SetUp() override { pw.make(flag::ROUTING, lineSpots); }
};

// Route and packs are searched separately: a city missing from one is still removed from the
// other, and it comes back as long as its pack was held.
TEST_F(TourTest, RemoveCityTakesRouteEntryAndPackIndependently) {
    struct Case {
        const char* why;
        std::vector<int16_t> route;
        int16_t city;
        std::vector<int16_t> expectedRoute;
        std::vector<int16_t> expectedPacks;
        int16_t returnedId;
    };
    const Case cases[] = {
        {"in both", {0, 1, 2, 3}, 1, {0, 2, 3}, {0, 2, 3}, 1},
        {"dropped from the route, pack still held", {0, 1, 2}, 3, {0, 1, 2}, {0, 1, 2}, 3},
        {"in neither: nothing comes back", {0, 1, 2, 3}, 4, {0, 1, 2, 3}, {0, 1, 2, 3}, -1},
    };
    for (const Case& c : cases) {
        // The first list given to `PlanWorld::tour` fills the packs and the second the route. The
        // route starts empty here so that each case can lay its own.
        Tour tour = pw.tour({0, 1, 2, 3}, {});
        for (int16_t id : c.route) {
            tour.roomForCities(tour.cityCount + 1);
            tour.city(tour.cityCount++) = id;
        }
        Placement removed;
        const int n = tour.removeCity(c.city, std::span<Placement>(&removed, 1));
        // `removed` is read only when the count says something was written to it; -1 stands for
        // nothing returned.
        EXPECT_EQ(n > 0 ? removed.id : -1, c.returnedId) << c.why;
        EXPECT_EQ(routeOf(tour), c.expectedRoute) << c.why;
        EXPECT_EQ(packIds(tour), c.expectedPacks) << c.why;
    }
}

// Aligning rotates the route and does not reorder it: 2 3 0 1 becomes 0 1 2 3, with each city
// keeping its successor around the circle. A route without city 0 stays as it is.
TEST_F(TourTest, RealignBringsTheDepotFirstOnlyUnderRealign) {
    struct Case {
        const char* why;
        uint32_t flags;
        std::vector<int16_t> route;
        std::vector<int16_t> expected;
    };
    const Case cases[] = {
        {"rotated", flag::REALIGN, {2, 3, 0, 1}, {0, 1, 2, 3}},
        {"already first", flag::REALIGN, {0, 3, 1}, {0, 3, 1}},
        {"flag clear", 0, {2, 0, 1}, {2, 0, 1}},
        {"no depot to align to", flag::REALIGN, {2, 1}, {2, 1}},
    };
    for (const Case& c : cases) {
        // Only the flags change between cases; the cities laid out by SetUp stay in place.
        pw.world.setFlagWord(flag::ROUTING | c.flags);
        Tour tour = pw.tour({}, {});
        for (int16_t id : c.route) {
            tour.roomForCities(tour.cityCount + 1);
            tour.city(tour.cityCount++) = id;
        }
        tour.realign();
        EXPECT_EQ(routeOf(tour), c.expected) << c.why;
    }
}

// `addRouteLength` adds integer distances from the table to the length already there, while
// `euclideanLength` works from the coordinates and ignores that length. For 0 1 3 the legs are 10
// + 20 = 30, and the closing leg of 30 makes 60. For 0 5 closed, the table gives 22 + 22 = 44 and
// the coordinates about 44.72.
TEST_F(TourTest, MeasureAddsTableLengthAndClosesOnlyUnderRet2dep) {
    struct Case {
        const char* why;
        uint32_t flags;
        std::vector<int16_t> route;
        int32_t start;
        int32_t expected;
        double euclidean;
    };
    const double diagonal = std::sqrt(500.0); // city 0 to city 5, 22 in the table
    const Case cases[] = {
        {"open", 0, {0, 1, 3}, 0, 30, 30.0},
        {"closed", flag::RET2DEP, {0, 1, 3}, 0, 60, 60.0},
        {"adds to what is there", 0, {0, 1, 3}, 5, 35, 30.0},
        {"single city", 0, {2}, 0, 0, 0.0},
        {"single city closed on itself", flag::RET2DEP, {2}, 0, 0, 0.0},
        {"rounded table, exact coordinates", flag::RET2DEP, {0, 5}, 0, 44, 2 * diagonal},
    };
    for (const Case& c : cases) {
        pw.world.setFlagWord(flag::ROUTING | c.flags);
        Tour tour = pw.tour({}, {});
        for (int16_t id : c.route) {
            tour.roomForCities(tour.cityCount + 1);
            tour.city(tour.cityCount++) = id;
        }
        tour.length = c.start;
        tour.addRouteLength();
        EXPECT_EQ(tour.length, c.expected) << c.why;
        EXPECT_DOUBLE_EQ(tour.euclideanLength(), c.euclidean) << c.why;
    }
}

// Each case changes one thing in an exact copy, so the result shows whether that figure takes part
// in the comparison under the given flags.
TEST_F(TourTest, EqualsComparesOnlyTheFiguresOfTheHalvesInUse) {
    struct Case {
        const char* why;
        uint32_t flags;
        std::function<void(Tour&)> change;
        bool equal;
    };
    const uint32_t both = flag::ROUTING | flag::PACKING;
    const Case cases[] = {
        {"pack count always counts", flag::PACKING, [](Tour& t) { t.packCount--; }, false},
        {"length under ROUTING", flag::ROUTING, [](Tour& t) { t.length++; }, false},
        {"length ignored without ROUTING", flag::PACKING, [](Tour& t) { t.length++; }, true},
        {"city count under ROUTING", flag::ROUTING, [](Tour& t) { t.cityCount--; }, false},
        {"penalty under PACKING", both, [](Tour& t) { t.penalty++; }, false},
        {"penalty ignored without PACKING", flag::ROUTING, [](Tour& t) { t.penalty++; }, true},
        {"volume under PACKING", both, [](Tour& t) { t.volSum++; }, false},
        {"extent z under PACKING", both, [](Tour& t) { t.extent.z++; }, false},
        {"loaded count under PACKING", both, [](Tour& t) { t.loadedCount--; }, false},
        {"sequences are not compared", both, [](Tour& t) { std::swap(t.cities[1], t.cities[2]); },
         true},
    };
    for (const Case& c : cases) {
        pw.make(c.flags, lineSpots);
        Tour a = pw.tour({0, 1, 2, 3}, {0, 1, 2, 3});
        // The figures are set by hand and need not fit the route or the loads, since only their
        // equality is tested.
        a.length = 70;
        a.penalty = 100;
        a.volSum = 3000;
        a.extent = {30, 10, 10};
        // Loads exist only under PACKING, and room is made for them before the count is raised.
        // The loaded count case then compares 3 with 2.
        if (c.flags & flag::PACKING) {
            a.roomForLoads(3);
            a.loadedCount = 3;
        }
        Tour b(pw.world);
        b.assign(a);
        c.change(b);
        EXPECT_EQ(a.sameFigures(b), c.equal) << c.why;
    }
}

// Assigning must reuse the storage of the target, so the addresses of its arrays are taken before
// and compared after.
TEST_F(TourTest, AssignCopiesThePrefixesIntoTheExistingArrays) {
    pw.make(flag::ROUTING | flag::PACKING, lineSpots);
    Tour source = pw.tour({0, 2, 4}, {0, 4, 2});
    source.roomForLoads(1);
    source.loaded[0] = pw.world.cities[4].pack;
    source.loadedCount = 1;
    source.length = 12;
    source.penalty = 7;
    source.volSum = 1000;
    source.extent = {10, 10, 10};
    // The target starts with five cities and packs against three in the source, so the expected
    // lists also show that the counts shrink and the old tail is no longer read.
    Tour target = pw.tour({0, 1, 2, 3, 5}, {0, 1, 2, 3, 5});
    const int16_t* citiesBefore = target.cities.data();
    const Placement* packsBefore = target.packs.data();
    target.assign(source);
    EXPECT_EQ(target.cities.data(), citiesBefore);
    EXPECT_EQ(target.packs.data(), packsBefore);
    EXPECT_EQ(routeOf(target), (std::vector<int16_t>{0, 4, 2}));
    EXPECT_EQ(packIds(target), (std::vector<int16_t>{0, 2, 4}));
    EXPECT_EQ(target.loadedCount, 1);
    EXPECT_EQ(target.loaded[0].id, 4);
    EXPECT_TRUE(target.sameFigures(source));
}

// The route comes from the pack order first, then the packs are shuffled and
// drawn an orientation and a start location each.
TEST(TourRandomize, DrawsInTheFixedOrder) {
    const uint32_t flagSets[] = {flag::ROUTING, flag::PACKING, flag::ROUTING | flag::PACKING};
    for (uint32_t flags : flagSets) {
        PlanWorld pw;
        // The truck measures 50 by 40 by 30, three different sides, so a location drawn with the
        // bound of the wrong axis would show up in the replay below.
        pw.make(flags, lineSpots, 1, {50, 40, 30});
        Tour tour = pw.tour({0, 1, 2, 3, 4, 5}, {});
        Random random;
        random.seedPrimary(7);
        tour.randomize(random);

        // The replay has to make the same draws in the same order with the same bounds as
        // `randomize`. Any change to the order of its draws must be repeated here.
        Random replay;
        replay.seedPrimary(7);
        std::vector<int16_t> ids = {0, 1, 2, 3, 4, 5};
        std::vector<int16_t> route;
        if (flags & flag::ROUTING) {
            std::vector<int16_t> unused = ids;
            while (!unused.empty()) {
                // The draw is bounded by the full count of 6 and then reduced to the cities left.
                // With four left, a draw of 5 picks index 5 % 4 = 1. Drawing from 4 directly would
                // give other routes for the same seed.
                const int k = replay.rnd(6) % static_cast<int>(unused.size());
                route.push_back(unused[static_cast<std::size_t>(k)]);
                unused.erase(unused.begin() + k);
            }
        }
        EXPECT_EQ(routeOf(tour), route);
        if (flags & flag::PACKING) {
            for (std::size_t i = 0; i < ids.size(); ++i) {
                // The partner is drawn from all six positions, not just from those still ahead, so
                // a pack that was already swapped can move again.
                std::swap(ids[i], ids[static_cast<std::size_t>(replay.rnd(6))]);
            }
        }
        EXPECT_EQ(packIds(tour), ids);
        // Orientation and location are drawn pack by pack in the shuffled order, after the whole
        // shuffle is done. Without PACKING the loop does not run and no draw is replayed.
        for (int i = 0; i < tour.packCount && (flags & flag::PACKING); ++i) {
            const Placement& p = tour.pack(i);
            EXPECT_EQ(p.orientation, replay.rnd(6));
            EXPECT_EQ(p.location.x, replay.rnd(50));
            EXPECT_EQ(p.location.y, replay.rnd(40));
            EXPECT_EQ(p.location.z, replay.rnd(30));
        }
        // Equal next outputs show that both generators stand at the same point; one draw too many
        // or too few in `randomize` would shift them apart.
        EXPECT_EQ(random.rand(), replay.rand()) << "draws consumed, flags " << flags;
    }
}

// With the packs 0 and 3, city 3 is the only allowed answer, so twenty draws in a row must all
// give it.
TEST_F(TourTest, RandomPackCityNeverGivesTheDepot) {
    Tour tour = pw.tour({0, 3}, {0, 3});
    Random random;
    random.seedPrimary(1);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(tour.randomPackCity(random), 3);
    }
}

TEST_F(TourTest, RandomPackCityWithOnlyTheDepotGivesTheDepotWithoutDrawing) {
    Random random;
    random.seedPrimary(1);
    Tour onlyDepot = pw.tour({0}, {0});
    EXPECT_EQ(onlyDepot.randomPackCity(random), 0);
    Tour empty = pw.tour({}, {});
    EXPECT_EQ(empty.randomPackCity(random), 0);
    // Had either call above drawn a number, this would be a later output of the generator.
    EXPECT_EQ(random.rand(), 346); // the first output after seeding 1
}

} // namespace
} // namespace halvane
