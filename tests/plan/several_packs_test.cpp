#include "base/random.h"
#include "plan/evaluation.h"
#include "plan/individual.h"
#include "plan/tour.h"
#include "support/plan_world.h"
#include "support/several_packs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace halvane {
namespace {

using test::loadedIds;
using test::packIds;
using test::PackSpec;
using test::routeOf;
using test::setPackTable;
using test::tableTour;

std::vector<int16_t> sorted(std::vector<int16_t> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// A depot without packs and two cities; city 1 carries packs 0 and 1, city 2
// pack 2. In a 100 x 100 x 100 truck pack 0 (half the truck's length) and
// pack 2 (small) fit together, pack 1 fits beside neither; by mass pack 2
// and either of city 1's packs would fit, but not city 1 whole with it.
class SeveralPacksTest : public ::testing::Test {
protected:
    void make(uint32_t flags, int32_t capacity = 0) {
        pw.make(flags, {{0, 0}, {100, 0}, {0, 100}});
        setPackTable(pw.world, {
                                   {1, {50, 100, 100}, 30, 100, {0, 0, 0}},
                                   {1, {60, 100, 100}, 30, 200, {0, 0, 0}},
                                   {2, {10, 10, 10}, 50, 7, {60, 0, 0}},
                               });
        pw.world.massCapacity = capacity;
    }

    test::PlanWorld pw;
};

// A city is served only with all its packs: when one stays behind the others
// come out again, their penalties count and the city leaves the route.
TEST_F(SeveralPacksTest, ACityIsLoadedWholeOrNotAtAll) {
    struct Case {
        const char* why;
        uint32_t flags;
        int32_t capacity;
        std::vector<int16_t> expectedLoads;
        int32_t expectedPenalty;
        std::vector<int16_t> expectedRoute;
    };
    const Case cases[] = {
        {"a pack of another city loaded in between: packed again without the city",
         flag::ROUTING | flag::PACKING,
         0,
         {2},
         300,
         {0, 2}},
        {"under DELIVERY the city's packs come one after another: the last ones come out",
         flag::ROUTING | flag::PACKING | flag::DELIVERY,
         0,
         {2},
         300,
         {0, 2}},
        {"by mass the first city is carried whole and the next left behind",
         flag::ROUTING,
         80,
         {0, 1},
         7,
         {0, 1}},
        {"by mass with PACKING: the first of its packs fits by mass, its city does not",
         flag::ROUTING | flag::PACKING,
         70,
         {2},
         300,
         {0, 2}},
    };
    for (const Case& c : cases) {
        make(c.flags, c.capacity);
        Tour tour = tableTour(pw.world, {0, 2, 1}, {0, 1, 2});
        evaluate(tour);
        EXPECT_EQ(sorted(loadedIds(tour)), c.expectedLoads) << c.why;
        EXPECT_EQ(tour.penalty, c.expectedPenalty) << c.why;
        EXPECT_EQ(sorted(routeOf(tour)), c.expectedRoute) << c.why;
        // Packed again in full, the same plan gives the same.
        Tour again = tableTour(pw.world, {0, 2, 1}, {0, 1, 2});
        again.assign(tour);
        again.lastPacking.forget();
        EXPECT_EQ(evaluate(again), evaluate(tour)) << c.why;
    }
}

// Under DELIVERY every pack takes the stop of its city, and the packs are
// sorted last stop first.
TEST_F(SeveralPacksTest, PacksTakeTheStopsOfTheirCities) {
    make(flag::ROUTING | flag::PACKING | flag::DELIVERY);
    Tour tour = tableTour(pw.world, {0, 2, 1}, {0, 1, 2});
    tour.orderForDelivery(false);
    EXPECT_EQ(tour.stops[0], 1);
    EXPECT_EQ(tour.stops[1], 1);
    EXPECT_EQ(tour.stops[2], 2);
    EXPECT_EQ(packIds(tour).front(), 2);
}

// Under DELIVERY, when the packing heuristic leaves one of a city's packs
// behind, it takes the city's packs it loaded out again, so that the next
// city has their room: city 2, unloaded first, has packs 1 and 2, which do
// not fit together, and city 1 a pack that fills most of the truck.
TEST_F(SeveralPacksTest, TheHeuristicTakesALeftCitysLoadsOutAgain) {
    pw.make(flag::ROUTING | flag::PACKING | flag::RET2DEP | flag::DELIVERY,
            {{0, 0}, {100, 0}, {0, 100}});
    setPackTable(pw.world, {{1, {90, 100, 100}}, {2, {50, 100, 100}}, {2, {60, 100, 100}}});
    Tour tour = tableTour(pw.world, {0, 1, 2}, {0, 1, 2});
    tour.heuristicPack();
    EXPECT_EQ(packIds(tour).front(), 0) << "city 1's pack is the one placed";
    evaluate(tour);
    EXPECT_EQ(loadedIds(tour), std::vector<int16_t>{0});
    EXPECT_EQ(tour.penalty, 200);
    EXPECT_EQ(routeOf(tour), (std::vector<int16_t>{0, 1}));
}

// Moving a city moves all its packs; a route takes every pack of its cities.
TEST_F(SeveralPacksTest, ACityMovesWithAllItsPacks) {
    make(flag::ROUTING | flag::PACKING);
    Tour from = tableTour(pw.world, {0, 2, 1}, {0, 1, 2});
    Tour to = tableTour(pw.world, {}, {0});
    from.moveCity(1, to);
    EXPECT_EQ(packIds(from), std::vector<int16_t>{2});
    EXPECT_EQ(routeOf(from), (std::vector<int16_t>{0, 2}));
    EXPECT_EQ(packIds(to), (std::vector<int16_t>{0, 1}));
    EXPECT_EQ(routeOf(to), (std::vector<int16_t>{0, 1}));

    Tour back = tableTour(pw.world, {}, {0, 2, 1});
    back.takePacksOf(to);
    back.takePacksOf(from);
    EXPECT_EQ(packIds(back), (std::vector<int16_t>{0, 1, 2}));
    EXPECT_EQ(to.packCount, 0);
    EXPECT_EQ(from.packCount, 0);

    Random random;
    for (int k = 0; k < 20; ++k) {
        const int16_t city = back.randomPackCity(random);
        EXPECT_TRUE(city == 1 || city == 2) << "a city, not a pack id: " << city;
    }
}

// A new plan gives each city's packs to one truck and routes every truck
// over the depot and the cities of its packs.
TEST_F(SeveralPacksTest, NewPlansKeepEachCityInOneTruck) {
    pw.make(flag::ROUTING | flag::PACKING, {{0, 0}, {100, 0}, {0, 100}, {-100, 0}, {0, -100}}, 2);
    pw.world.fleet = 2;
    setPackTable(pw.world, {{1, {10, 10, 10}},
                            {1, {20, 10, 10}},
                            {1, {30, 10, 10}},
                            {2, {10, 10, 10}},
                            {3, {10, 20, 10}},
                            {3, {10, 30, 10}},
                            {4, {10, 10, 20}}});
    Random random;
    for (int round = 0; round < 20; ++round) {
        Individual plan(pw.world);
        ASSERT_TRUE(plan.createValid(random));
        std::vector<int16_t> all;
        for (int t = 0; t < plan.tourCount(); ++t) {
            const Tour& tour = plan.tour(t);
            std::set<int16_t> cities{0};
            for (const int16_t id : packIds(tour)) {
                cities.insert(pw.world.cityOf(id));
                all.push_back(id);
            }
            EXPECT_EQ(sorted(routeOf(tour)), std::vector<int16_t>(cities.begin(), cities.end()));
        }
        EXPECT_EQ(sorted(all), (std::vector<int16_t>{0, 1, 2, 3, 4, 5, 6}));
    }
}

} // namespace
} // namespace halvane
