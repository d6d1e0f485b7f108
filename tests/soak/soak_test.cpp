#include "params/setup_file.h"
#include "soak/soak_case.h"
#include "support/joined_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace halvane {
namespace {

using test::joinedLines;

// Many parameter sets on small worlds for a few generations; scripts/soak
// runs thousands of them on worlds of up to 128 cities.
TEST(Soak, EveryPlanStaysValidUnderRandomParameters) {
    int made = 0;
    for (uint16_t seed = 1; seed <= 120; ++seed) {
        const halvane::Setup setup = soak::drawSetup(seed, 24);
        const std::string name = "seed " + std::to_string(seed);
        const soak::MassDraw masses = soak::drawMasses(seed);
        const soak::PackDraw packs = soak::drawPacks(seed);
        const soak::CaseOutcome outcome = soak::runCase(name, setup, 4, {}, masses, packs);
        EXPECT_TRUE(outcome.faults.empty())
            << name << ":\n"
            << joinedLines(outcome.faults) << writeSetupText(setup) << "mass capacity "
            << masses.capacity << ", masses up to " << masses.most << ", up to " << packs.most
            << " packs per city, " << packs.fragileShare << " % fragile";
        made += outcome.skipped ? 0 : 1;
    }
    EXPECT_GT(made, 80) << "most parameter sets make a world";
}

// Cases the long soak found faults in, on its worlds of up to 128 cities.
TEST(Soak, CasesThatOnceFailedStayValid) {
    const struct {
        uint16_t seed;
        const char* fault;
    } cases[] = {
        {1315, "ruin and recreate, several packs per city without masses: a truck left one city"},
    };
    for (const auto& c : cases) {
        const soak::CaseOutcome outcome =
            soak::runCase(c.fault, soak::drawSetup(c.seed, 128), 10, {}, soak::drawMasses(c.seed),
                          soak::drawPacks(c.seed));
        EXPECT_FALSE(outcome.skipped) << c.fault;
        EXPECT_TRUE(outcome.faults.empty()) << c.fault << ":\n" << joinedLines(outcome.faults);
    }
}

} // namespace
} // namespace halvane
