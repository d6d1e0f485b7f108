#include "engine/mate_pool.h"
#include "support/genesis_world.h"

#include <gtest/gtest.h>

#include <ostream>

namespace halvane {
namespace {

using test::GenesisWorld;

class MatePoolTest : public testing::Test, public GenesisWorld {
protected:
    void SetUp() override {
        setup.setMaxIndividuals(30);
        setup.clearFlags(flag::DUPES);
        ASSERT_EQ(create(), GenesisResult::Created);
        ASSERT_EQ(population().count, 30);
    }

    // The rank of an individual of P.
    int rankOf(const Individual& individual) {
        return int(&individual - &population().individual(0));
    }

    // True when `draw` consumes no random number.
    template <typename Draw> bool drawsNothing(Draw draw) {
        const Random before = random;
        draw();
        Random copy = before;
        return copy.rand() == random.rand();
    }

    MatePool pool{world, random};
};

TEST_F(MatePoolTest, AlphaOneDrawsUniformRanks) {
    world.setAlpha(1.0);
    world.setMatePoolSize(512);
    Random expected = random;
    pool.buildPool(population());
    ASSERT_EQ(pool.size, 512);
    EXPECT_EQ(pool.lastPick, -1);
    for (int k = 0; k < pool.size; ++k) {
        ASSERT_EQ(pool.members[k], expected.rnd(30)) << k;
    }
}

TEST_F(MatePoolTest, SmallAlphaFavoursGoodRanks) {
    world.setAlpha(0.05);
    world.setMatePoolSize(512);
    pool.buildPool(population());
    int better = 0;
    for (int k = 0; k < pool.size; ++k) {
        ASSERT_GE(pool.members[k], 0);
        ASSERT_LT(pool.members[k], 30);
        better += pool.members[k] < 15 ? 1 : 0;
    }
    EXPECT_GT(better, 512 / 2 + 20);
}

TEST_F(MatePoolTest, PoolOfOneAlwaysGivesTheBestWithoutADraw) {
    world.setMatePoolSize(1);
    pool.buildPool(population());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(drawsNothing([&] { EXPECT_EQ(rankOf(pool.pickParent()), 0); }));
    }
    EXPECT_EQ(pool.lastPick, -1);
}

TEST_F(MatePoolTest, ConsecutivePicksDiffer) {
    world.setMatePoolSize(100);
    for (const bool choosy : {false, true}) {
        choosy ? world.setFlags(flag::CHOOSY) : world.clearFlags(flag::CHOOSY);
        pool.buildPool(population());
        for (int i = 0; i < 200; ++i) {
            const int parent = rankOf(pool.pickParent());
            const int mate = rankOf(pool.pickMate());
            ASSERT_NE(parent, mate) << "choosy " << choosy;
            ASSERT_LT(mate, population().count);
        }
    }
}

// Picks where the plain rule would draw forever; each returns its rank at once.
struct StuckCase {
    const char* why;
    int16_t count;
    int16_t poolSize;
    bool choosy;
    double sigma;
    int16_t lastPick; // set after the pool is built; -1 keeps the rebuilt value
    int expectedMate;
};

void PrintTo(const StuckCase& c, std::ostream* os) {
    *os << c.why;
}

class StuckPick : public MatePoolTest, public testing::WithParamInterface<StuckCase> {};

TEST_P(StuckPick, EndsWithTheOnlyOrNearestRank) {
    const StuckCase& c = GetParam();
    SCOPED_TRACE(c.why);
    population().count = c.count;
    world.setMatePoolSize(c.poolSize);
    c.choosy ? world.setFlags(flag::CHOOSY) : world.clearFlags(flag::CHOOSY);
    world.setSigma(c.sigma);
    pool.buildPool(population());
    EXPECT_EQ(rankOf(pool.pickParent()), 0);
    EXPECT_EQ(rankOf(pool.pickParent()), 0);
    if (c.lastPick >= 0) {
        pool.lastPick = c.lastPick;
    }
    EXPECT_EQ(rankOf(pool.pickMate()), c.expectedMate);
    EXPECT_EQ(pool.lastPick, c.expectedMate);
}

INSTANTIATE_TEST_SUITE_P(MatePool, StuckPick,
                         testing::Values(
                             // every member is rank 0: after the first pick no other member exists
                             StuckCase{"single individual, pool of five", 1, 5, false, 5.0, -1, 0},
                             // MatePoolSize below 1 leaves the pool empty: the best stands for it
                             StuckCase{"empty pool", 30, 0, false, 5.0, -1, 0},
                             StuckCase{"negative pool size", 30, -3, false, 5.0, -1, 0},
                             // CHOOSY with no rank but the last pick
                             StuckCase{"choosy, single individual", 1, 5, true, 5.0, 0, 0},
                             // Sigma 0 always draws the last pick: the next rank is taken instead
                             StuckCase{"choosy, sigma zero", 30, 1, true, 0.0, 4, 5},
                             StuckCase{"choosy, sigma zero at the worst rank", 30, 1, true, 0.0, 29,
                                       28},
                             // a tiny spread around rank 0 truncates back to 0 on every draw
                             StuckCase{"choosy, tiny sigma", 30, 1, true, 1e-9, 0, 1}));

TEST_F(MatePoolTest, EmptyPopulationGivesAnEmptyPool) {
    population().count = 0;
    EXPECT_TRUE(drawsNothing([&] { pool.buildPool(population()); }));
    EXPECT_EQ(pool.size, 0);
    EXPECT_FALSE(pool.canPick());
}

} // namespace
} // namespace halvane
