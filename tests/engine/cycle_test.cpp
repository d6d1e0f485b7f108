/*
 * Runs generations one turn at a time on a world fresh from genesis and checks what a turn does to
 * the generation number, the counts, the status display, the random numbers and the running flag.
 * A test first changes the fixture's setup, then calls make(), which creates the world from it and
 * starts it, and then calls runGeneration directly or through turnsUntilStop(). The setup has to
 * be changed before make(), because the world is built from what it holds then.
 */
#include "engine/cycle.h"
#include "routing/granular_passes.h"
#include "support/genesis_world.h"
#include "support/plan_world.h"

#include <gtest/gtest.h>

#include <numeric>

namespace halvane {
namespace {

// Counts the status redraws.
class CountingDisplay : public NullDisplay {
public:
    void drawStatus() override { ++statusDraws; }
    int statusDraws = 0;
};

class CycleTest : public testing::Test, public test::GenesisWorld {
protected:
    // The counting display is attached before create(), so redraws made by genesis are counted
    // too. A failed ASSERT leaves only this helper, not the test that called it.
    void make(int32_t stopAt) {
        setup.setStopAtGeneration(stopAt);
        statistics.setDisplay(counting);
        ASSERT_EQ(create(), GenesisResult::Created);
        world.start();
    }

    // Runs up to `limit` turns; returns how many ran before the run stopped.
    int turnsUntilStop(int limit) {
        int turns = 0;
        while (world.running != 0 && turns < limit) {
            runGeneration(world, random, statistics);
            ++turns;
        }
        return turns;
    }

    CountingDisplay counting;
};

TEST_F(CycleTest, StopAtGenerationEndsTheRunAfterTheTurnThatReachesIt) {
    struct Case {
        int32_t stopAt;
        int turns; // turns run, at most 8
        bool stillRunning;
    };
    const Case cases[] = {
        {5, 4, false}, // genesis made step 1, so four turns reach 5
        {2, 1, false},
        {0, 8, true}, // 0 and 1 are never reached: the first turn makes step 2
        {1, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stopAt);
        // Makes a new world over the last row's, so the generation is 1 again: with stopAt 5, four
        // turns give 1 + 4 = 5.
        make(c.stopAt);
        EXPECT_EQ(turnsUntilStop(8), c.turns);
        EXPECT_EQ(world.running != 0, c.stillRunning);
        EXPECT_EQ(population().generation, 1 + c.turns);
    }
}

TEST_F(CycleTest, EveryTurnCountsItsSurvivorsAndRedrawsTheStatus) {
    make(0);
    const int drawsAfterGenesis = counting.statusDraws;
    for (int turn = 1; turn <= 3; ++turn) {
        runGeneration(world, random, statistics);
        const auto& counts = statistics.generationCounts;
        // The counts must be those of this turn alone: sums kept over the turns would reach twice
        // the population after turn 2.
        EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), population().count);
        EXPECT_EQ(counting.statusDraws, drawsAfterGenesis + turn);
        EXPECT_EQ(statistics.statusChanged, 0);
    }
}

// Every member leaves a generation with the route passes the setup asks for
// run to their end, wherever in the generation it was improved: a further
// 3-opt pass changes no route.
TEST_F(CycleTest, EveryMemberEndsTheTurnAtTheLocalOptimumOfItsPasses) {
    setup.setCities(60);
    setup.setTrucks(1);
    setup.setFlagWord(flag::ROUTING | flag::RET2DEP | flag::TWOOPT | flag::GRANULAR);
    setup.setOrOpt(3);
    setup.setThreeOpt(1);
    make(0);
    for (int turn = 0; turn < 3; ++turn) {
        runGeneration(world, random, statistics);
    }
    for (int i = 0; i < population().count; ++i) {
        Tour tour = population().individual(i).tour(0);
        // Noted before the further pass, which works on the tour in place.
        const std::vector<int16_t> route = test::routeOf(tour);
        granularThreeOpt(tour, *world.neighbourLists());
        EXPECT_EQ(test::routeOf(tour), route) << "member " << i;
    }
}

TEST_F(CycleTest, StoppedWorldTurnChangesNothing) {
    make(0);
    world.stop();
    // A copy of the generator from before the turn: if both give the same next number afterwards,
    // the turn drew none.
    const Random before = random;
    const int32_t generation = population().generation;
    runGeneration(world, random, statistics);
    EXPECT_EQ(population().generation, generation);
    Random copy = before;
    EXPECT_EQ(copy.rand(), random.rand());
}

TEST_F(CycleTest, WorldDestroyedWhileRunningStopsTheRun) {
    make(0);
    ASSERT_TRUE(confirmDestroy(world));
    // Destroying the world leaves running at 1; it is the next turn that clears it.
    ASSERT_EQ(world.running, 1);
    runGeneration(world, random, statistics);
    EXPECT_EQ(world.running, 0);
}

TEST_F(CycleTest, AltPopRunWithoutOffspringKeepsItsParents) {
    setup.setFlags(flag::ALTPOP);
    // With these five rates at 0 the turns make no offspring, so the 30 parents and their best
    // must survive.
    for (auto set :
         {&halvane::Setup::setInversion, &halvane::Setup::setTranslocation, &halvane::Setup::setPMX,
          &halvane::Setup::setOrder, &halvane::Setup::setCyclic}) {
        (setup.*set)(0);
    }
    make(0);
    const int32_t best = population().best;
    EXPECT_EQ(turnsUntilStop(3), 3);
    EXPECT_EQ(population().count, 30);
    EXPECT_EQ(population().best, best);
}

} // namespace
} // namespace halvane
