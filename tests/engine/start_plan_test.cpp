#include "engine/headless_run.h"
#include "engine/population.h"
#include "engine/start_plan.h"
#include "params/setup.h"
#include "reports/loading_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace halvane {
namespace {

Setup packedSetup() {
    Setup setup;
    setup.setCities(20);
    setup.setTrucks(2);
    setup.setFlags(setup.getFlags() | flag::PACKING);
    return setup;
}

// The fitness of every member of the first population after genesis, sorted.
std::vector<int32_t> genesisFitness(StartPlan* start) {
    HeadlessRun run;
    Setup setup = packedSetup();
    EXPECT_TRUE(run.genesis(setup, std::nullopt, systemTime, start).created());
    const Population& p = *run.world().populations[0];
    std::vector<int32_t> fitness;
    for (int i = 0; i < p.count; ++i) {
        fitness.push_back(p.individual(i).getFitness());
    }
    std::sort(fitness.begin(), fitness.end());
    return fitness;
}

std::vector<int32_t> without(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
    std::vector<int32_t> rest;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(rest));
    return rest;
}

// The plan a short run ends with, as its loading plan.
std::string evolvedPlan() {
    HeadlessRun run;
    Setup setup = packedSetup();
    EXPECT_TRUE(run.genesis(setup).created());
    run.runGenerations(RunLimits{20, std::nullopt, std::nullopt});
    return loadingPlanJson(loadingPlanOf(run.world().populations[0]->individual(0)));
}

// The start takes one member's place; every other member is made as without
// it, and the start is evaluated as the population's step evaluates it.
TEST(StartPlanTest, TheStartTakesOneMemberAndTheOthersStayAsWithoutIt) {
    const std::vector<int32_t> plain = genesisFitness(nullptr);
    StartPlan start(evolvedPlan(), "plan.json");
    const std::vector<int32_t> started = genesisFitness(&start);
    ASSERT_EQ(start.failure(), "");
    ASSERT_TRUE(start.fitness().has_value());
    EXPECT_EQ(without(started, plain), std::vector<int32_t>{*start.fitness()});
    EXPECT_EQ(without(plain, started).size(), 1U);
    EXPECT_EQ(started.front(), *start.fitness());
}

// A plan that does not fit leaves genesis exactly as without it.
TEST(StartPlanTest, ARefusedPlanLeavesGenesisAsWithoutIt) {
    StartPlan start("Route #1: 1 2 3\n", "plan.sol");
    EXPECT_EQ(genesisFitness(&start), genesisFitness(nullptr));
    EXPECT_EQ(start.failure(), "plan.sol: city 4 is on no truck");
    EXPECT_FALSE(start.fitness().has_value());
}

} // namespace
} // namespace halvane
