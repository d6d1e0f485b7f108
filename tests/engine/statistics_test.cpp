/*
 * Checks how operator counts turn into percentage shares and when the display hears of a new best
 * plan. Counts go into a generation tally and a running tally; beginGeneration empties the first,
 * reset both. On the display side recordBest copies a plan of changed fitness to the views and
 * sets the marks statusChanged and viewsChanged, which refresh turns into redraws and then clears.
 * Because reset leaves both marks set, the display tests refresh once before they look at the
 * recorded calls.
 */
#include "engine/statistics.h"
#include "support/handmade_plans.h"
#include "support/recording_display.h"

#include <gtest/gtest.h>

namespace halvane {
namespace {

using Calls = std::vector<std::string>;

void countMany(Statistics& statistics, OperatorKind kind, int n) {
    for (int i = 0; i < n; ++i) {
        statistics.countSurvivor(kind);
    }
}

TEST(StatisticsShares, AreZeroBeforeAnyCount) {
    NullDisplay display;
    Statistics statistics(display);
    statistics.reset();
    // With nothing counted the sum is 0, and the share must still come out as 0 rather than as a
    // division by zero.
    for (int k = 0; k < operatorKindCount; ++k) {
        EXPECT_EQ(statistics.totalShare(static_cast<OperatorKind>(k)), 0.0) << k;
        EXPECT_EQ(statistics.generationShare(static_cast<OperatorKind>(k)), 0.0) << k;
    }
}

TEST(StatisticsShares, FollowTheCountsOfTheGenerationAndSinceTheReset) {
    NullDisplay display;
    Statistics statistics(display);
    statistics.reset();
    countMany(statistics, OperatorKind::Survivor, 30); // the genesis step
    statistics.beginGeneration();
    countMany(statistics, OperatorKind::Inversion, 10);
    countMany(statistics, OperatorKind::Survivor, 20);

    // The divisor is the sum of the counts plus 0.00001. The generation saw 10 + 20 = 30
    // survivors; the total adds the 30 counted before beginGeneration, giving 60, of which 30 + 20
    // = 50 are of kind Survivor.
    EXPECT_DOUBLE_EQ(statistics.generationShare(OperatorKind::Inversion), 100.0 * 10 / 30.00001);
    EXPECT_DOUBLE_EQ(statistics.generationShare(OperatorKind::Survivor), 100.0 * 20 / 30.00001);
    EXPECT_DOUBLE_EQ(statistics.totalShare(OperatorKind::Inversion), 100.0 * 10 / 60.00001);
    EXPECT_DOUBLE_EQ(statistics.totalShare(OperatorKind::Survivor), 100.0 * 50 / 60.00001);
    EXPECT_EQ(statistics.totalShare(OperatorKind::Emigrant), 0.0);

    // A new generation empties its own tally; the running one, where slot 16 belongs to Survivor,
    // keeps its 50.
    statistics.beginGeneration();
    EXPECT_EQ(statistics.generationShare(OperatorKind::Survivor), 0.0);
    EXPECT_EQ(statistics.totalCounts[16], 50);

    statistics.reset();
    EXPECT_EQ(statistics.totalShare(OperatorKind::Survivor), 0.0);
    EXPECT_EQ(statistics.bestFitness, 0x7FFFFFFF);
    EXPECT_EQ(statistics.statusChanged, 1);
    EXPECT_EQ(statistics.viewsChanged, 1);
}

// 128 survivors a generation pass 2^31 after about 16.8 million generations.
TEST(StatisticsShares, CountsGoOnPastThirtyTwoBits) {
    NullDisplay display;
    Statistics statistics(display);
    statistics.reset();
    // Set by hand, as counting up to 2^31 one by one would take far too long; the next count steps
    // past the 32-bit limit.
    statistics.totalCounts[16] = INT32_MAX;
    statistics.countSurvivor(OperatorKind::Survivor);
    statistics.countSurvivor(OperatorKind::Inversion);
    EXPECT_EQ(statistics.totalCounts[16], int64_t{INT32_MAX} + 1);
    EXPECT_NEAR(statistics.totalShare(OperatorKind::Survivor), 100.0, 1e-6);
    // One in 2147483649 is about 4.7e-8 percent: the Survivor share stays within 1e-6 of 100, yet
    // this one is above 0.
    EXPECT_GT(statistics.totalShare(OperatorKind::Inversion), 0.0);
}

class StatisticsDisplayTest : public testing::Test {
protected:
    // Two plans of different fitness over three trucks.
    void makeWorld(uint32_t flags) {
        // The old plans go before the world they were built from is replaced.
        first.reset();
        second.reset();
        plans = std::make_unique<test::HandmadePlans>(flags, test::lineOfFive, 3);
        first = std::make_unique<Individual>(plans->plan({{0, 1}, {0, 2}, {0, 3}}));
        first->fitness = 60;
        second = std::make_unique<Individual>(*first);
        second->fitness = 70;
        // reset sets both marks; refresh uses them up and the calls it caused are dropped, so a
        // test starts with clear marks and an empty call list.
        statistics.reset();
        statistics.refresh(plans->world);
        display.calls.clear();
    }

    test::RecordingDisplay display;
    Statistics statistics{display};
    // Declared ahead of the two individuals, so that the world is destroyed after them.
    std::unique_ptr<test::HandmadePlans> plans;
    std::unique_ptr<Individual> first;
    std::unique_ptr<Individual> second;
};

TEST_F(StatisticsDisplayTest, RecordBestHandsOverOnlyAChangedFitness) {
    makeWorld(flag::ROUTING | flag::PACKING);
    statistics.recordBest(*first, plans->world);
    EXPECT_EQ(display.calls, (Calls{"route copy 0", "truck copy 0", "route copy 1", "truck copy 1",
                                    "route copy 2", "truck copy 2"}));
    EXPECT_EQ(statistics.bestFitness, 60);
    statistics.refresh(plans->world);
    display.calls.clear();

    // The same fitness again: nothing is copied and the views stay unmarked, but the status is
    // marked all the same.
    statistics.recordBest(*first, plans->world);
    EXPECT_TRUE(display.calls.empty());
    EXPECT_EQ(statistics.statusChanged, 1);
    EXPECT_EQ(statistics.viewsChanged, 0);

    // A worse plan is handed over too: the views follow the population's best.
    statistics.recordBest(*second, plans->world);
    EXPECT_EQ(statistics.bestFitness, 70);
    EXPECT_EQ(statistics.viewsChanged, 1);
}

TEST_F(StatisticsDisplayTest, RefreshRedrawsWhatTheMarksSayThenClearsThem) {
    makeWorld(flag::ROUTING | flag::PACKING);
    statistics.refresh(plans->world);
    EXPECT_TRUE(display.calls.empty());

    statistics.recordBest(*first, plans->world);
    // The second call finds the fitness unchanged and must not take back the views mark left by
    // the first.
    statistics.recordBest(*first, plans->world);
    display.calls.clear();
    statistics.refresh(plans->world);
    EXPECT_EQ(display.calls,
              (Calls{"status", "route repaint 0", "truck repaint 0", "route repaint 1",
                     "truck repaint 1", "route repaint 2", "truck repaint 2"}));
    EXPECT_EQ(statistics.statusChanged, 0);
    EXPECT_EQ(statistics.viewsChanged, 0);
}

TEST_F(StatisticsDisplayTest, OnlyTheViewsOfTheProblemHalfInUseAreTouched) {
    struct Case {
        uint32_t flags;
        Calls calls;
    };
    const Case cases[] = {
        // Pure routing: route views only, one per truck of the world.
        {flag::ROUTING,
         {"route copy 0", "route copy 1", "route copy 2", "status", "route repaint 0",
          "route repaint 1", "route repaint 2"}},
        // Pure packing: truck views only.
        {flag::PACKING,
         {"truck copy 0", "truck copy 1", "truck copy 2", "status", "truck repaint 0",
          "truck repaint 1", "truck repaint 2"}},
    };
    for (const Case& c : cases) {
        makeWorld(c.flags);
        statistics.recordBest(*first, plans->world);
        statistics.refresh(plans->world);
        EXPECT_EQ(display.calls, c.calls) << c.flags;
    }
}

} // namespace
} // namespace halvane
