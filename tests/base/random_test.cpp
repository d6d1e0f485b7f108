#include "base/random.h"

#include <gtest/gtest.h>

#include <cmath>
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
        const bool expected = probe.rand() != 32767;
        EXPECT_EQ(replay.chance(32767), expected);
    }
}

TEST(SecondGenerator, FirstUniformAfterSeedOne) {
    Random random;
    random.seedSecond(1);
    // b1 = 18046, b2 = 29587
    EXPECT_DOUBLE_EQ(random.uniform(), (18046 / 32768.0 + 29587) / 32768.0);
    random.seedSecond(1);
    EXPECT_NEAR(random.uniform(), 0.9029403906315565, 1e-16);
}

TEST(SecondGenerator, ExponentialAndNormalFollowTheirFormulas) {
    Random a;
    Random b;
    a.seedSecond(7);
    b.seedSecond(7);
    EXPECT_EQ(a.exponential(0.05), static_cast<int>(-std::log(b.uniform()) / 0.05));
    double sum = 0.0;
    for (int i = 0; i < 12; ++i) {
        sum = b.uniform() + sum;
    }
    EXPECT_EQ(a.normal(10.0, 5.0), static_cast<int>(10.0 + 5.0 * (sum - 6.0)));
}

TEST(SecondGenerator, NormalWithAHugeSpreadSaturates) {
    Random random;
    random.seedSecond(1);
    const int32_t value = random.normal(0.0, 1e300);
    EXPECT_TRUE(value == INT32_MAX || value == INT32_MIN);
}

} // namespace
} // namespace halvane
