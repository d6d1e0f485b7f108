/*
 * Pins the two generators of Random to exact outputs, so a change in a sequence or in the
 * conversion of its values shows up. Several tests advance two instances side by side, which works
 * because each Random keeps its own state and starts from the same one.
 */
#include "base/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace halvane {
namespace {

TEST(PrimaryGenerator, FirstOutputsAfterSeedOne) {
    Random random;
    random.seedPrimary(1);
    std::vector<int> raw;
    for (int i = 0; i < 5; ++i) {
        raw.push_back(random.rand());
    }
    EXPECT_EQ(raw, (std::vector<int>{346, 130, 10982, 1090, 11656}));

    random.seedPrimary(1);
    std::vector<int> tens;
    for (int i = 0; i < 5; ++i) {
        tens.push_back(random.rnd(10));
    }
    // The same five outputs are scaled, not reduced by remainder: 10982 * 10 / 32768 gives 3,
    // where 10982 % 10 would give 2.
    EXPECT_EQ(tens, (std::vector<int>{0, 0, 3, 0, 3}));
}

TEST(PrimaryGenerator, UnseededStateIsOne) {
    Random fresh;
    Random seeded;
    seeded.seedPrimary(1);
    EXPECT_EQ(fresh.rand(), seeded.rand());
}

TEST(PrimaryGenerator, RndOfOneAndZeroStillConsumeAnOutput) {
    Random a;
    Random b;
    EXPECT_EQ(a.rnd(1), 0);
    EXPECT_EQ(a.rnd(0), 0);
    // Two plain draws match the two rnd calls above; the next outputs agree if each call used up
    // one output.
    b.rand();
    b.rand();
    EXPECT_EQ(a.rand(), b.rand());
}

TEST(PrimaryGenerator, ChanceComparesAsSigned16Bit) {
    Random random;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_FALSE(random.chance(0));
        EXPECT_FALSE(random.chance(-1));
        // A rate of 32768 or more read as unsigned is negative and never succeeds.
        EXPECT_FALSE(random.chance(static_cast<int16_t>(static_cast<uint16_t>(40000))));
    }
    // chance(32767) fails only on the output 32767: find it by replaying.
    Random probe;
    Random replay;
    for (int i = 0; i < 200000; ++i) {
        // The probe sees the output that replay is about to draw, as long as chance draws exactly
        // one per call.
        const bool expected = probe.rand() != 32767;
        EXPECT_EQ(replay.chance(32767), expected);
    }
}

TEST(SecondGenerator, FirstUniformAfterSeedOne) {
    Random random;
    random.seedSecond(1);
    // The outputs 18046 and 29587 make (18046 / 32768 + 29587) / 32768.
    EXPECT_DOUBLE_EQ(random.uniform(), 0.90294039063155651);
}

TEST(SecondGenerator, ExponentialAndNormalAfterSeedSeven) {
    Random random;
    random.seedSecond(7);
    std::vector<int32_t> drawn;
    for (int i = 0; i < 3; ++i) {
        drawn.push_back(random.exponential(0.05));
    }
    for (int i = 0; i < 3; ++i) {
        drawn.push_back(random.normal(10.0, 5.0));
    }
    EXPECT_EQ(drawn, (std::vector<int32_t>{9, 11, 34, 0, 23, 8}));
}

TEST(SecondGenerator, NormalWithAHugeSpreadSaturates) {
    Random random;
    random.seedSecond(1);
    // A spread of 1e300 leaves the 32-bit range, and the sign depends on the draw, so either limit
    // is accepted.
    const int32_t value = random.normal(0.0, 1e300);
    EXPECT_TRUE(value == INT32_MAX || value == INT32_MIN);
}

} // namespace
} // namespace halvane
