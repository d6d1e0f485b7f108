/*
 * Pins how text is parsed into a seed number and how a number, once taken, stands in for the
 * clock. clock(given) hands back a clock that reads the number while one is held and falls back to
 * the given clock otherwise.
 */
#include "engine/seed_number.h"
#include "params/setup.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>

namespace halvane {
namespace {

TEST(SeedNumber, TheWholeTextIsAClockReadingOf32Bits) {
    const struct {
        std::string text;
        std::optional<uint32_t> number;
    } cases[] = {
        {"0", 0u},
        {"17", 17u},
        {"4294967295", 4294967295u},
        {"007", 7u},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"4294967296", std::nullopt},
        {"12x", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"+1", std::nullopt},
        {"0x10", std::nullopt},
        {"1.0", std::nullopt},
    };
    // The largest value that passes is 4294967295, or 2^32 - 1; one more has to yield no number
    // instead of wrapping round to 0.
    for (const auto& c : cases) {
        EXPECT_EQ(SeedNumber::parse(c.text), c.number) << "'" << c.text << "'";
    }
}

// A number taken switches RNDSEED on and the clock reads it; cleared, the
// clock is the one given again, and RNDSEED stays as it was set.
TEST(SeedNumber, ATakenNumberIsTheClocksReadingWithRndseedOn) {
    const SeedClock given = [] { return std::time_t{1234567}; };
    SeedNumber seed;
    halvane::Setup setup;
    ASSERT_FALSE(setup.testFlags(flag::RNDSEED));
    EXPECT_EQ(seed.clock(given)(), 1234567);
    seed.take(4294967295u, setup);
    EXPECT_TRUE(setup.testFlags(flag::RNDSEED));
    EXPECT_EQ(seed.number(), 4294967295u);
    EXPECT_EQ(seed.clock(given)(), std::time_t{4294967295u});
    EXPECT_EQ(clockSeed(seed.clock(given)()), 4294967295u);
    // Zero is a number like the others: with 0 held the clock must read 0 and not fall back to
    // 1234567.
    seed.take(0, setup);
    EXPECT_EQ(seed.clock(given)(), 0);
    seed.clear();
    EXPECT_EQ(seed.number(), std::nullopt);
    EXPECT_EQ(seed.clock(given)(), 1234567);
    EXPECT_TRUE(setup.testFlags(flag::RNDSEED));
}

} // namespace
} // namespace halvane
