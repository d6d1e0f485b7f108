/*
 * Breeds a small world on step by step and checks the log that takes one point per generation from
 * it. The fixture creates and starts the world, the tests alternate generation() with
 * log.record(), and the recorded or thinned points are compared mainly by their generation
 * numbers. The world has to be bred on between two records, because a repeated generation adds no
 * point.
 */
#include "engine/cycle.h"
#include "reports/convergence.h"
#include "support/genesis_world.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

namespace halvane {
namespace {

std::vector<int32_t> generations(const std::vector<ConvergencePoint>& points) {
    std::vector<int32_t> g;
    for (const ConvergencePoint& p : points) {
        g.push_back(p.generation);
    }
    return g;
}

class ConvergenceLogTest : public testing::Test {
protected:
    void SetUp() override {
        // The longest test breeds 99 times from generation 1 and so ends exactly at 100.
        made.setup.setStopAtGeneration(100);
        ASSERT_EQ(made.create(), GenesisResult::Created);
        made.world.start();
    }

    void generation() { runGeneration(made.world, made.random, made.statistics); }

    test::GenesisWorld made;
    ConvergenceLog log;
};

TEST_F(ConvergenceLogTest, OnePointPerGenerationWithThePopulationsFigures) {
    log.record(made.world);
    for (int i = 0; i < 4; ++i) {
        generation();
        log.record(made.world);
        log.record(made.world); // the same generation again adds nothing
    }
    EXPECT_EQ(generations(log.points()), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    const Population& p = made.population();
    EXPECT_EQ(log.points().back().best, p.best);
    EXPECT_EQ(log.points().back().mean, p.mean);
    EXPECT_EQ(log.points().back().poor, p.poor);
}

TEST_F(ConvergenceLogTest, AnEarlierGenerationStartsOverAndNoPopulationAddsNothing) {
    generation();
    generation();
    log.record(made.world);
    // The new world is back at generation 1, below the 3 just recorded, which makes the log drop
    // its old point.
    ASSERT_EQ(made.create(), GenesisResult::Created);
    log.record(made.world);
    EXPECT_EQ(generations(log.points()), (std::vector<int32_t>{1}));
    confirmDestroy(made.world);
    log.record(made.world);
    EXPECT_EQ(log.points().size(), 1u);
}

TEST_F(ConvergenceLogTest, ThinningSpreadsEvenlyAndKeepsBothEnds) {
    log.record(made.world);
    for (int i = 0; i < 9; ++i) {
        generation();
        log.record(made.world);
    }
    // Ten points thinned to four leave equal gaps of three generations.
    EXPECT_EQ(generations(log.thinned(4)), (std::vector<int32_t>{1, 4, 7, 10}));
    EXPECT_EQ(generations(log.thinned(10)).size(), 10u);
    EXPECT_EQ(generations(log.thinned(50)).size(), 10u);
}

// For a logarithmic axis the first generations keep their detail: a decade
// of the log gets as many points as the next.
TEST_F(ConvergenceLogTest, LogarithmicThinningSpreadsOverTheDecadesAndKeepsTheSeconds) {
    log.record(made.world, 0.0);
    for (int i = 1; i < 100; ++i) {
        generation();
        log.record(made.world, 0.5 * i);
    }
    const std::vector<ConvergencePoint> drawn = log.thinnedLogarithmic(5);
    // Equal steps on a logarithmic axis multiply by 100^(1/4), about 3.16: 1, 3.16, 10, 31.6 and
    // 100, each rounded to a recorded generation.
    EXPECT_EQ(generations(drawn), (std::vector<int32_t>{1, 3, 10, 32, 100}));
    // The last record was made with i = 99, at 0.5 * 99 seconds.
    EXPECT_DOUBLE_EQ(drawn.back().seconds, 49.5);
    // More points than places early on: each place once, in order.
    const std::vector<int32_t> dense = generations(log.thinnedLogarithmic(60));
    EXPECT_TRUE(std::is_sorted(dense.begin(), dense.end()));
    EXPECT_EQ(std::adjacent_find(dense.begin(), dense.end()), dense.end());
    EXPECT_EQ(dense.front(), 1);
    EXPECT_EQ(dense.back(), 100);
    EXPECT_EQ(generations(log.thinnedLogarithmic(200)).size(), 100u);
}

} // namespace
} // namespace halvane
