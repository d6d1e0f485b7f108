/*
 * Checks how a plan for several trucks is created, costed, compared and copied. Random creation is
 * tested by replay: a second generator with the same seed makes the draws in the same order, and
 * the shares worked out from them must match the packs each truck received. This ties the tests to
 * the exact number and order of draws in createValid, so an added or moved draw there breaks them.
 * The fixture tests first call make, which sets up the world and seeds the generator, and then
 * build individuals on that world.
 */
#include "base/random.h"
#include "plan/evaluation.h"
#include "plan/individual.h"
#include "support/heuristic_pack.h"
#include "support/plan_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace halvane {
namespace {

using test::packIds;
using test::PlanWorld;
using test::Spot;

// Which truck holds the pack of `city`; -1 when none does.
int truckOf(const Individual& individual, int16_t city) {
    // Searches the packs and not the route, so the answer is the truck a city was assigned to,
    // whatever the order of visits.
    for (int t = 0; t < individual.tourCount(); ++t) {
        for (int16_t id : packIds(individual.tour(t))) {
            if (id == city) {
                return t;
            }
        }
    }
    return -1;
}

// Two cities in the middle of every sector around the depot at (500, 500),
// then the probe city.
std::vector<Spot> sectorWorld(int trucks, Spot probe) {
    std::vector<Spot> spots = {{500, 500}};
    for (int k = 0; k < trucks; ++k) {
        // Half a sector past its start is the middle, and subtracting pi makes sector 0 begin due
        // west. With two trucks, k = 0 gives -pi/2, the points (500, 400) and (500, 300) below the
        // depot; k = 1 gives the two above it.
        const double angle = (k + 0.5) * 2.0 * std::numbers::pi / trucks - std::numbers::pi;
        for (double r : {100.0, 200.0}) {
            spots.push_back({static_cast<int16_t>(500 + std::lround(r * std::cos(angle))),
                             static_cast<int16_t>(500 + std::lround(r * std::sin(angle)))});
        }
    }
    // The probe is an offset from the depot and goes in last, so it has the highest number. Sector
    // k's pair before it has the numbers 2k + 1 and 2k + 2.
    spots.push_back({static_cast<int16_t>(500 + probe.x), static_cast<int16_t>(500 + probe.y)});
    return spots;
}

TEST(CreateValid, NwseSharesThePlaneInSectorsFromDueWest) {
    struct Case {
        const char* why;
        int16_t trucks;
        Spot offset;
        int truck;
    };
    // With y pointing up, sectors run counterclockwise from due west, and each includes its
    // starting border. For four trucks due south is a quarter of the way round and so opens sector
    // 1. An offset of (0, 0) has no direction and counts as half way: truck 1 of 2, truck 2 of 4.
    const Case cases[] = {
        {"due west closes the last sector and goes to the first", 2, {-10, 0}, 0},
        {"below the depot", 2, {0, -10}, 0},
        {"above the depot", 2, {0, 10}, 1},
        {"due east", 2, {10, 0}, 1},
        {"at the depot: half way round", 2, {0, 0}, 1},
        {"due west, four trucks", 4, {-10, 0}, 0},
        {"just below west", 4, {-10, -1}, 0},
        {"just above west: the last sector", 4, {-10, 1}, 3},
        {"due south starts the second sector", 4, {0, -10}, 1},
        {"at the depot, four trucks", 4, {0, 0}, 2},
        {"due north", 4, {0, 10}, 3},
    };
    for (const Case& c : cases) {
        PlanWorld pw;
        pw.make(flag::ROUTING | flag::NWSE, sectorWorld(c.trucks, c.offset), c.trucks);
        Individual individual(pw.world);
        Random random;
        random.seedPrimary(1);
        ASSERT_TRUE(individual.createValid(random)) << c.why;
        const auto probe = static_cast<int16_t>(pw.world.getCities() - 1);
        EXPECT_EQ(truckOf(individual, probe), c.truck) << c.why;
        // The fillers already give each truck two cities, so none has to be moved and the probe
        // stays where its direction put it. Cities 1 and 2 belong to truck 0, 3 and 4 to truck 1,
        // hence (city - 1) / 2.
        for (int16_t city = 1; city < probe; ++city) {
            EXPECT_EQ(truckOf(individual, city), (city - 1) / 2) << c.why << ", filler " << city;
        }
    }
}

// Five cities on two trucks must split two and two; any other draw is redrawn
// from scratch. The replay follows the draws: sex, then one truck per city.
TEST(CreateValid, RedrawsUntilEveryTruckHasTwoCities) {
    PlanWorld pw;
    pw.make(flag::ROUTING, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}}, 2);
    int redrawn = 0;
    for (uint16_t seed = 1; seed <= 30; ++seed) {
        Random random;
        random.seedPrimary(seed);
        Individual individual(pw.world);
        // Set to another kind first, so that the Survivor expected below must come from
        // createValid.
        individual.kind = OperatorKind::PMX;
        const bool valid = individual.createValid(random);

        Random replay;
        replay.seedPrimary(seed);
        std::vector<int16_t> expected[2];
        int16_t sex = 0;
        int attempts = 0;
        for (; attempts < 10; ++attempts) {
            // The sex is drawn anew in each attempt, before the cities. Drawn once or later, the
            // replay would fall out of step with the generator.
            sex = replay.chance(16383) ? 1 : 0;
            expected[0] = {0};
            expected[1] = {0};
            for (int16_t c = 1; c < 5; ++c) {
                expected[replay.rnd(2)].push_back(c);
            }
            // Each share begins with the depot, so a size of 3 means two cities.
            if (expected[0].size() == 3 && expected[1].size() == 3) {
                break;
            }
        }
        ASSERT_TRUE(valid) << "seed " << seed;
        if (attempts == 10) {
            continue; // dealt from the last draw, below
        }
        // Counts seeds whose first draw failed; the check after the loop then fails if no seed put
        // redrawing to the test.
        redrawn += attempts > 0 ? 1 : 0;
        EXPECT_EQ(individual.sex, sex);
        EXPECT_EQ(individual.kind, OperatorKind::Survivor);
        EXPECT_EQ(packIds(individual.tours[0]), expected[0]) << "seed " << seed;
        EXPECT_EQ(packIds(individual.tours[1]), expected[1]) << "seed " << seed;
        EXPECT_EQ(individual.tours[1].truck, pw.world.getTruckSize());
        EXPECT_EQ(individual.tours[1].cityCount, 3); // randomized into a route
    }
    EXPECT_GT(redrawn, 0) << "no seed needed a second draw";
}

// When all ten draws leave a truck short, the last draw's share is dealt out
// without drawing again: each short truck takes the highest-numbered city of
// the truck with the most (the first of them on a tie) until it has two.
TEST(CreateValid, DealsTheLastDrawWhenEveryDrawLeavesATruckShort) {
    struct Case {
        const char* why;
        int16_t trucks;
        int16_t cities; // the depot included, all on a line east of it
    };
    const Case cases[] = {
        {"two trucks, two cities each", 2, 5},
        {"four trucks, two cities each", 4, 9},
        {"four trucks, ten cities", 4, 11},
        {"three trucks, two cities each", 3, 7},
    };
    for (const Case& c : cases) {
        std::vector<Spot> spots;
        for (int16_t i = 0; i < c.cities; ++i) {
            spots.push_back({static_cast<int16_t>(10 * i), 0});
        }
        PlanWorld pw;
        pw.make(flag::ROUTING, spots, c.trucks);
        int dealt = 0;
        // Many seeds are needed: with two trucks and four cities 6 of the 16 splits are good, so
        // if draws are even, only about one seed in 110 fails ten times running.
        for (uint16_t seed = 1; seed <= 200; ++seed) {
            SCOPED_TRACE(std::string(c.why) + ", seed " + std::to_string(seed));
            Random random;
            random.seedPrimary(seed);
            Individual individual(pw.world);
            ASSERT_TRUE(individual.createValid(random));

            Random replay;
            replay.seedPrimary(seed);
            std::vector<std::vector<int16_t>> drawn;
            int16_t sex = 0;
            bool short_ = true;
            // Stops at the first draw that suits every truck or after the tenth, which leaves the
            // last draw and its sex for the deal below.
            for (int attempt = 0; attempt < 10 && short_; ++attempt) {
                sex = replay.chance(16383) ? 1 : 0;
                drawn.assign(static_cast<std::size_t>(c.trucks), {0});
                for (int16_t city = 1; city < c.cities; ++city) {
                    drawn[static_cast<std::size_t>(replay.rnd(c.trucks))].push_back(city);
                }
                short_ = std::any_of(drawn.begin(), drawn.end(),
                                     [](const auto& share) { return share.size() < 3; });
            }
            if (!short_) {
                continue; // a draw succeeded: the redraw test's case
            }
            ++dealt;
            EXPECT_EQ(individual.sex, sex) << "the last draw's sex: nothing drawn again";
            std::vector<std::vector<int16_t>> expected = drawn;
            // Shares {0} and {0, 1, 2, 3, 4} become {0, 4, 3} and {0, 1, 2}, and sorting makes the
            // first {0, 3, 4}. The cases have at least two cities per truck, so while one truck is
            // short another holds three or more; the donor is therefore not the short truck itself
            // and is not made short by giving.
            for (auto& share : expected) {
                while (share.size() < 3) {
                    // max_element returns the first of several largest shares, which is the tie
                    // rule, and back() is the highest city because cities were added in rising
                    // order.
                    auto& donor = *std::max_element(
                        expected.begin(), expected.end(),
                        [](const auto& a, const auto& b) { return a.size() < b.size(); });
                    share.push_back(donor.back());
                    donor.pop_back();
                }
                std::sort(share.begin() + 1, share.end());
            }
            for (int t = 0; t < c.trucks; ++t) {
                EXPECT_EQ(packIds(individual.tour(t)), expected[static_cast<std::size_t>(t)])
                    << "truck " << t;
                EXPECT_EQ(individual.tour(t).cityCount, individual.tour(t).packCount);
            }
        }
        EXPECT_GT(dealt, 0) << c.why << ": no seed needed the deal";
    }
}

TEST(CreateValid, DealsSectorsThatNwseLeavesShort) {
    // Every city north of the depot lies in the second truck's sector.
    PlanWorld pw;
    // The sectors give all four cities to truck 1, and truck 0 then takes city 4 and city 3 from
    // it.
    pw.make(flag::ROUTING | flag::NWSE, {{0, 0}, {10, 10}, {20, 10}, {30, 10}, {40, 10}}, 2);
    Individual individual(pw.world);
    Random random;
    random.seedPrimary(1);
    ASSERT_TRUE(individual.createValid(random));
    EXPECT_EQ(packIds(individual.tour(0)), (std::vector<int16_t>{0, 3, 4}));
    EXPECT_EQ(packIds(individual.tour(1)), (std::vector<int16_t>{0, 1, 2}));
}

// Four trucks would need eight cities, so neither drawing nor dealing can succeed, and the caller
// has to learn this from the return value.
TEST(CreateValid, ReportsAnImpossibleDistribution) {
    PlanWorld pw;
    pw.make(flag::ROUTING, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}}, 4);
    Individual individual(pw.world);
    Random random;
    random.seedPrimary(1);
    EXPECT_FALSE(individual.createValid(random)) << "four cities cannot give four trucks two each";
}

class IndividualTest : public testing::Test {
protected:
    PlanWorld pw;
    Random random;

    // Call this before building an individual, which is constructed from the world. Six cities
    // besides the depot are enough for two on each truck, and the fixed seed makes a failure
    // repeatable.
    void make(uint32_t flags) {
        pw.make(flags, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}}, 2);
        random.seedPrimary(5);
    }
};

TEST_F(IndividualTest, FitnessIsZeroUntilEvaluatedThenTheSumOfTheTrucks) {
    make(flag::ROUTING | flag::PACKING | flag::RET2DEP);
    Individual individual(pw.world);
    ASSERT_TRUE(individual.createValid(random));
    EXPECT_EQ(individual.fitness, 0);
    // Copied before the individual is evaluated, since evaluating a tour rewrites it; both sums
    // then start from the same tours.
    Tour first = individual.tours[0];
    Tour second = individual.tours[1];
    const int32_t sum = evaluate(first) + evaluate(second);
    EXPECT_EQ(individual.evaluate(), sum);
    EXPECT_EQ(individual.getFitness(), sum);
}

TEST_F(IndividualTest, EqualsByFitnessOrWithDupesByTheTours) {
    struct Case {
        const char* why;
        uint32_t flags;
        bool sameTours;
        bool sameFitness;
        bool equal;
    };
    // Without DUPES the stored fitness alone decides; with it the tours decide and a different
    // fitness does not matter.
    const Case cases[] = {
        {"different plans, same fitness", flag::ROUTING, false, true, true},
        {"same plans, other fitness", flag::ROUTING, true, false, false},
        {"DUPES: same tours, other stored fitness", flag::ROUTING | flag::DUPES, true, false, true},
        {"DUPES: a tour differs", flag::ROUTING | flag::DUPES, false, true, false},
    };
    for (const Case& c : cases) {
        make(c.flags);
        Individual a(pw.world);
        ASSERT_TRUE(a.createValid(random));
        a.evaluate();
        Individual b(pw.world);
        b.assign(a);
        if (!c.sameTours) {
            // Alters one figure of the tour and leaves the stored fitness as it was, so the two
            // can differ independently.
            b.tours[0].length += 1;
        }
        if (!c.sameFitness) {
            b.fitness += 1;
        }
        EXPECT_EQ(a.sameFigures(b), c.equal) << c.why;
    }
}

TEST_F(IndividualTest, AssignCopiesEverythingOfThePlan) {
    make(flag::ROUTING | flag::PACKING);
    Individual a(pw.world);
    ASSERT_TRUE(a.createValid(random));
    a.evaluate();
    // Differs from the Survivor that createValid leaves, so an assign that skipped the kind would
    // show.
    a.kind = OperatorKind::Swap;
    Individual b(pw.world);
    b.assign(a);
    EXPECT_EQ(b.fitness, a.fitness);
    EXPECT_EQ(b.kind, OperatorKind::Swap);
    EXPECT_EQ(b.sex, a.sex);
    for (std::size_t t = 0; t < 2; ++t) {
        EXPECT_EQ(test::routeOf(b.tours[t]), test::routeOf(a.tours[t]));
        EXPECT_EQ(packIds(b.tours[t]), packIds(a.tours[t]));
    }
    // The copy must reach the same cost by its own evaluation, not just carry the number over.
    EXPECT_EQ(b.evaluate(), a.fitness);
}

TEST_F(IndividualTest, TakeKindReturnsTheOperatorAndMarksASurvivor) {
    make(flag::ROUTING);
    Individual individual(pw.world);
    individual.kind = OperatorKind::Translocation;
    // Reading the kind also resets it, so an operator is reported once and a second call would
    // give Survivor.
    EXPECT_EQ(individual.takeKind(), OperatorKind::Translocation);
    EXPECT_EQ(individual.kind, OperatorKind::Survivor);
}

TEST_F(IndividualTest, PackSimilarityCountsOnlyUnderPacking) {
    make(flag::ROUTING | flag::PACKING);
    Individual individual(pw.world);
    ASSERT_TRUE(individual.createValid(random));
    individual.evaluate();
    const int loaded = individual.tours[0].loadedCount + individual.tours[1].loadedCount;
    // Compared with itself, each loaded pack earns its full five points, added up over both
    // trucks.
    EXPECT_EQ(individual.packSimilarity(individual), 5 * loaded);
    // The flag is read from the world at the time of the call: the loads are still there, yet the
    // score becomes zero.
    pw.world.setFlagWord(flag::ROUTING);
    EXPECT_EQ(individual.packSimilarity(individual), 0);
}

TEST_F(IndividualTest, HeuristicPackOperatorRepacksEveryTruck) {
    make(flag::ROUTING | flag::PACKING | flag::FINDSUP);
    Individual individual(pw.world);
    ASSERT_TRUE(individual.createValid(random));
    test::heuristicPackOperator(individual);
    EXPECT_EQ(individual.kind, OperatorKind::HeuristicPack);
    for (const Tour& tour : individual.tours) {
        // Equal counts mean that no assigned pack was left unloaded. The next check reads the
        // tour's packs, so the new places must be written there and not only to the loads.
        EXPECT_EQ(tour.loadedCount, tour.packCount);
        EXPECT_EQ(tour.packs[0].location, (Triple{0, 0, 0})); // the first pack goes to the origin
    }
}

} // namespace
} // namespace halvane
