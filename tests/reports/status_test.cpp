/*
 * Compares the status lines with populations and operator counts whose figures are known. The
 * fixture puts one empty population into a handmade world and resets the statistics; a test then
 * either runs a real step or writes the figures straight into the fields. The text consists of
 * three fixed lines, followed by one line for each operator with a large enough share.
 */
#include "reports/status.h"

#include "base/random.h"
#include "engine/population.h"
#include "engine/statistics.h"
#include "support/handmade_plans.h"

#include <gtest/gtest.h>

namespace halvane {
namespace {

using Lines = std::vector<std::string>;

class StatusTest : public testing::Test {
protected:
    StatusTest() {
        world().populations[0] = makePopulation(world());
        world().setPopulationsInUse(1);
        statistics.reset();
    }

    World& world() { return plans.world; }
    Population& population() { return *world().populations[0]; }

    // The order of the members matters: the statistics keep to the display, which has to exist
    // first, and the constructor body needs the world inside plans.
    test::HandmadePlans plans{flag::ROUTING | flag::DUPES, test::lineOfFive};
    NullDisplay display;
    Statistics statistics{display};
};

// Builds its own world, because the fixture already comes with a population.
TEST(Status, BeforeGenesisOnlyTheWaitingText) {
    HeadlessServices services;
    World world(services);
    NullDisplay display;
    Statistics statistics(display);
    EXPECT_EQ(statusLines(world, statistics), (Lines{"Awaiting Genesis ..."}));
}

TEST_F(StatusTest, RightAfterTheFirstStepEverySurvivorIsCountedAsSuch) {
    // As open routes these measure 60, 40 and 50, which gives the best, mean and poor figures
    // below. Only the first plan gets a 1 as its second argument, and one in three is the 33.33%
    // shown.
    for (const auto& route :
         {std::vector<int16_t>{0, 2, 1, 3, 4}, {0, 1, 2, 3, 4}, {0, 1, 2, 4, 3}}) {
        population().appendToAlternative(plans.plan({route}, route[1] == 2 ? 1 : 0));
    }
    Random random;
    population().step(random, statistics);
    EXPECT_EQ(statusLines(world(), statistics),
              (Lines{"Cities: 5 Trucks: 1 Best Pop: 1", "Pop: 1  Gen: 1  Indivs: 3  Dupes: 0",
                     "Best: 40  Mean: 50  Poor: 60  Sex: 33.33%  Diff: 50.00%",
                     "Survivor: 100.00% 100.00%"}));
}

TEST_F(StatusTest, FiguresAsTheyStand) {
    world().bestPopulation = 0;
    Population& p = population();
    p.generation = 12;
    p.countBeforeCut = 57;
    p.dupes = 3;
    p.best = 1000;
    p.mean = 1100;
    p.poor = 1200;
    // A fraction that is printed as a percentage, whereas diff below already is one and is printed
    // as it stands.
    p.sexShare = 0.375;
    p.diff = 20.0;
    const Lines lines = statusLines(world(), statistics);
    // With the statistics reset no operator has a share, so only the fixed lines remain.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "Pop: 1  Gen: 12  Indivs: 57  Dupes: 3");
    EXPECT_EQ(lines[2], "Best: 1000  Mean: 1100  Poor: 1200  Sex: 37.50%  Diff: 20.00%");
}

// The first percentage is the share of all counts so far, the second that of the current
// generation. Only the first decides whether a line appears: Inversion with 1 of 909 is shown
// although it has 0 of 8 in this generation. Order has 375 / 909 = 41.25% and 3 / 8 = 37.50%.
TEST_F(StatusTest, OperatorLinesFollowInCodeOrderAboveATenthOfAPercent) {
    struct Case {
        const char* why;
        std::vector<std::pair<OperatorKind, int32_t>> totals;
        std::vector<std::pair<OperatorKind, int32_t>> generation;
        Lines operatorLines;
    };
    const Case cases[] = {
        {"1 of 1000 is just under 0.1 percent and takes no line",
         {{OperatorKind::Inversion, 1}, {OperatorKind::Survivor, 999}},
         {{OperatorKind::Survivor, 30}},
         {"Survivor: 99.90% 100.00%"}},
        {"1 of 909 is 0.11 percent and shows, the lines packed without gaps",
         {{OperatorKind::Inversion, 1}, {OperatorKind::Order, 375}, {OperatorKind::Survivor, 533}},
         {{OperatorKind::Order, 3}, {OperatorKind::Survivor, 5}},
         {"Inversion: 0.11% 0.00%", "Order 41.25% 37.50%", "Survivor: 58.64% 62.50%"}},
    };
    for (const Case& c : cases) {
        // Only the operators named in a row are written, so counts from the row before would
        // otherwise remain.
        statistics.reset();
        for (const auto& [kind, n] : c.totals) {
            statistics.totalCounts[static_cast<std::size_t>(kind)] = n;
        }
        for (const auto& [kind, n] : c.generation) {
            statistics.generationCounts[static_cast<std::size_t>(kind)] = n;
        }
        const Lines lines = statusLines(world(), statistics);
        // Skips the three fixed lines.
        EXPECT_EQ(Lines(lines.begin() + 3, lines.end()), c.operatorLines) << c.why;
    }
}

} // namespace
} // namespace halvane
