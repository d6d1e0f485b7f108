/*
 * Exercises the world's starting state and start/stop gate, its distance table, and the random
 * generator that fills its cities. Each test builds its own World over a services object, and
 * flags and city count are set before the table or the cities are made, since both depend on them.
 * The random tests share a fixture that reseeds before generating, so a second generator with the
 * same seed can replay the draws and supply the expected values.
 */
#include "base/random.h"
#include "support/recording_services.h"
#include "world/random_world.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace halvane {
namespace {

TEST(World, FreshWorldIsEmptyAndCannotStart) {
    HeadlessServices services;
    World world(services);
    EXPECT_EQ(world.getCities(), 0);
    EXPECT_EQ(world.getTrucks(), 0);
    EXPECT_EQ(world.getPopulations(), 0);
    EXPECT_EQ(world.getFlags(), 0u);
    EXPECT_EQ(world.getMaxIndividuals(), 30); // the other parameters carry the defaults
    // The last slot is readable with no cities in use, and still holds its unset values.
    EXPECT_EQ(world.cities[127].x, -1);
    EXPECT_EQ(world.cities[127].pack.penalty, 65535);
    EXPECT_FALSE(world.distances.built());
    world.start();
    EXPECT_EQ(world.running, 0);
    // One population in use is enough to let start() take effect, even with no cities.
    world.setPopulationsInUse(1);
    world.start();
    EXPECT_EQ(world.running, 1);
    world.stop();
    EXPECT_EQ(world.running, 0);
}

TEST(DistanceTable, RoundsHalfUp) {
    struct Case {
        int16_t x, y;
        int32_t distance;
    };
    // The unrounded lengths are 5, 1.41, 2.24, 4.24 and 3.61. Plain truncation would fail the last
    // case (3 instead of 4), and rounding up would fail {1, 1} (2 instead of 1).
    const Case cases[] = {{3, 4, 5}, {1, 1, 1}, {1, 2, 2}, {3, 3, 4}, {2, 3, 4}};
    for (const Case& c : cases) {
        HeadlessServices services;
        World world(services);
        world.setFlagWord(flag::ROUTING);
        world.setCitiesInUse(2);
        world.cities[0].x = 0;
        world.cities[0].y = 0;
        world.cities[1].x = c.x;
        world.cities[1].y = c.y;
        world.buildDistances();
        EXPECT_EQ(world.distance(0, 1), c.distance) << c.x << "," << c.y;
        EXPECT_EQ(world.distance(1, 0), c.distance);
        EXPECT_EQ(world.distance(1, 1), 0);
    }
}

TEST(DistanceTable, BuildAdvancesTheCursorPerRowAndOnlyUnderRouting) {
    test::RecordingServices services;
    World world(services);
    world.setCitiesInUse(5);
    world.buildDistances();
    EXPECT_FALSE(world.distances.built());
    EXPECT_TRUE(services.shown.empty());
    world.setFlagWord(flag::ROUTING);
    world.buildDistances();
    EXPECT_TRUE(world.distances.built());
    // Five cities report 0 to 5, one value more than there are rows, and then -1. The earlier
    // build without ROUTING reported nothing, so this list comes from the second build alone.
    EXPECT_EQ(services.shown, (std::vector<int>{0, 1, 2, 3, 4, 5, -1}));
    world.releaseDistances();
    EXPECT_FALSE(world.distances.built());
}

// A table computed from coordinates is symmetric; one taken whole is when
// every pair agrees, whatever its diagonal holds.
TEST(DistanceTable, ATableTakenWholeIsSymmetricWhenEveryPairAgrees) {
    HeadlessServices services;
    World world(services);
    world.setFlagWord(flag::ROUTING);
    world.setCitiesInUse(3);
    world.buildDistances();
    EXPECT_TRUE(world.symmetricDistances());
    struct Case {
        std::vector<int32_t> table;
        bool symmetric;
    };
    // Each table is a flat 3 by 3 matrix, with entry (i, j) at 3 * i + j. The second differs from
    // the first only on its diagonal. The three false cases each break a single pair: 1-2 (2
    // against 3), 0-1 (5 against 4) and 0-2 (7 against 6).
    const Case cases[] = {
        {{0, 4, 7, 4, 0, 2, 7, 2, 0}, true},  {{9, 4, 7, 4, 3, 2, 7, 2, 1}, true},
        {{0, 4, 7, 4, 0, 2, 7, 3, 0}, false}, {{0, 5, 7, 4, 0, 2, 7, 2, 0}, false},
        {{0, 4, 7, 4, 0, 2, 6, 2, 0}, false},
    };
    for (const Case& c : cases) {
        world.takeDistances(c.table);
        EXPECT_EQ(world.symmetricDistances(), c.symmetric) << testing::PrintToString(c.table);
    }
    // The last table taken was asymmetric, so this shows that its result does not outlive a
    // release and rebuild.
    world.releaseDistances();
    world.buildDistances();
    EXPECT_TRUE(world.symmetricDistances());
}

class RandomWorldTest : public testing::Test {
protected:
    // Must stay declared before world, which is constructed from it; members are initialised in
    // declaration order.
    HeadlessServices services;
    World world{services};
    Random random;

    void make(uint32_t flags, int16_t cities = 30) {
        world.setFlagWord(flags);
        world.setCitiesInUse(cities);
        world.worldSize = 1000.0;
        // Reseeding on every call makes two calls within one test start from the same sequence.
        random.seedPrimary(1);
        randomWorld(world, random);
    }
};

// A world that an import gave masses, a capacity and a fleet loses them to a random world.
TEST_F(RandomWorldTest, HasNoMasses) {
    world.cities[3].mass = 7;
    world.massCapacity = 20;
    world.fleet = 5;
    make(flag::ROUTING);
    EXPECT_EQ(world.cities[3].mass, 0);
    EXPECT_EQ(world.massCapacity, 0);
    EXPECT_EQ(world.fleet, 0);
}

TEST_F(RandomWorldTest, SameSeedGivesTheSameWorld) {
    make(flag::ROUTING | flag::PACKING);
    const auto first = world.cities;
    // Runs on a world already filled by the first call, so leftover state that influenced the
    // result would show up as a difference.
    make(flag::ROUTING | flag::PACKING);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(world.cities[i].x, first[i].x);
        EXPECT_EQ(world.cities[i].y, first[i].y);
        EXPECT_EQ(world.cities[i].pack.size, first[i].pack.size);
        EXPECT_EQ(world.cities[i].pack.location, first[i].pack.location);
        EXPECT_EQ(world.cities[i].pack.penalty, first[i].pack.penalty);
    }
}

TEST_F(RandomWorldTest, FirstCityFollowsTheDrawOrder) {
    make(flag::ROUTING);
    Random replay;
    replay.seedPrimary(1);
    // Each city takes nine draws in exactly this order, with depth and its location after the
    // other two axes. Swapping, adding or dropping one shifts every later value. The position must
    // be drawn here even though it is not compared, and the tenth draw is then city 1's x.
    const int x = replay.rand() % 1000;
    const int y = replay.rand() % 1000;
    const int orientation = replay.rnd(6);
    const int dx = 50 + replay.rnd(100);
    const int dy = 50 + replay.rnd(100);
    const int lx = replay.rnd(500);
    const int ly = replay.rnd(300);
    const int dz = 50 + replay.rnd(100);
    const int lz = replay.rnd(300);
    const City& c = world.cities[1];
    (void)x;
    (void)y; // city 0 is moved to the middle; check city 0's pack and city 1's coordinates
    EXPECT_EQ(world.cities[0].pack.orientation, orientation);
    EXPECT_EQ(world.cities[0].pack.size, (Triple{int16_t(dx), int16_t(dy), int16_t(dz)}));
    EXPECT_EQ(world.cities[0].pack.location, (Triple{int16_t(lx), int16_t(ly), int16_t(lz)}));
    EXPECT_EQ(c.x, replay.rand() % 1000);
    EXPECT_EQ(c.pack.id, 1);
}

TEST_F(RandomWorldTest, DepotInTheMiddleAndVirtualWithBothHalves) {
    make(flag::MIDDLE | flag::ROUTING | flag::PACKING);
    EXPECT_EQ(world.cities[0].x, 500);
    EXPECT_EQ(world.cities[0].y, 500);
    EXPECT_EQ(world.cities[0].pack.size, (Triple{0, 0, 0}));
    // The depot gets an empty box with the largest int32_t as its penalty, rather than one derived
    // from distance or volume.
    EXPECT_EQ(world.cities[0].pack.penalty, 0x7FFFFFFF);
}

TEST_F(RandomWorldTest, PenaltiesAreThreeTimesTheDrawnDepotDistanceOrTheVolume) {
    make(flag::MIDDLE | flag::ROUTING | flag::PACKING);
    // The depot's drawn position, before MIDDLE moved it.
    Random replay;
    // The depot's position is the first pair drawn, so two draws recover it. Measuring from (500,
    // 500) instead would give other penalties. The product is truncated after multiplying: offsets
    // of 1 and 1 give 4.24, hence 4.
    replay.seedPrimary(1);
    const int x0 = replay.rand() % 1000;
    const int y0 = replay.rand() % 1000;
    for (int i = 1; i < 30; ++i) {
        const double dx = world.cities[i].x - x0;
        const double dy = world.cities[i].y - y0;
        EXPECT_EQ(world.cities[i].pack.penalty,
                  static_cast<int32_t>(3.0 * std::sqrt(dx * dx + dy * dy)));
    }
    // With PACKING alone the penalty is the box volume, and city 0 is an ordinary box, so this
    // loop starts at 0. Sides run from 50 to 149, and the largest volume, 3307949, fits an
    // int32_t.
    make(flag::PACKING);
    for (int i = 0; i < 30; ++i) {
        const Placement& p = world.cities[i].pack;
        EXPECT_EQ(p.penalty, int32_t(p.size.x) * p.size.y * p.size.z);
        EXPECT_LE(p.penalty, 149 * 149 * 149);
        EXPECT_GE(p.size.x, 50);
        EXPECT_LE(p.size.z, 149);
    }
}

} // namespace
} // namespace halvane
