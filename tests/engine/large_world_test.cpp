#include "base/random.h"
#include "engine/cycle.h"
#include "engine/genesis.h"
#include "engine/operator_table.h"
#include "engine/population.h"
#include "engine/statistics.h"
#include "params/setup.h"
#include "services/headless_services.h"
#include "soak/plan_faults.h"
#include "world/random_world.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace halvane {
namespace {

// A random world of more cities and trucks than the Cities and Trucks keys
// allow, made as genesis makes one but with the counts set raw.
class LargeWorld {
public:
    LargeWorld(const Setup& setup, int16_t cities, int16_t trucks) {
        static_cast<Setup&>(world) = setup;
        world.setCitiesInUse(cities);
        world.setTrucksInUse(trucks);
        world.tourCount = trucks;
        world.worldSize = 1000.0;
        random.seedPrimary(27);
        random.seedSecond(27);
        randomWorld(world, random);
        world.buildDistances();
        world.updateNeighbourLists();
        applyOperatorRules(world);
    }

    // Genesis's population, then `generations` generations; the faults of
    // the survivors after each.
    std::vector<std::string> run(int generations) {
        world.populations[0] = makePopulation(world);
        if (!world.populations[0]->fillAlternative(random)) {
            return {"no valid plans"};
        }
        world.setPopulationsInUse(1);
        stepPopulations(world, random, statistics);
        std::vector<std::string> faults = soak::populationFaults(*world.populations[0], true);
        world.start();
        for (int g = 0; g < generations && faults.empty(); ++g) {
            runGeneration(world, random, statistics);
            faults = soak::populationFaults(*world.populations[0], true);
        }
        return faults;
    }

    HeadlessServices services;
    World world{services};
    NullDisplay display;
    Statistics statistics{display};
    Random random;
};

// Every operator at a few children a generation, in a small population.
Setup busySetup(uint32_t flags, int16_t individuals) {
    Setup setup;
    setup.setFlagWord(flags);
    setup.setMaxIndividuals(individuals);
    setup.setOrOpt(3);
    setup.setNeighbours(8);
    setup.setRuinSize(10);
    for (const OperatorRow& row : operatorTable) {
        if (row.hasRate()) {
            row.rate.set(setup, row.use == OperatorUse::Improvement ? 1 : 2);
        }
    }
    setup.setTruckSize({4000, 4000, 4000});
    return setup;
}

// Worlds past the keys' limits, 1002 cities with the depot and up to 256
// trucks, run their operators and keep every plan valid: one truck with the
// crossovers and the granular passes, a fleet with the full passes, CROSSOPT
// and ruin and recreate, packs alone in one truck, and a fleet of both halves
// with the heuristic packing and PACKMOVE.
TEST(LargeWorldTest, OperatorsKeepEveryPlanValid) {
    struct Case {
        const char* why;
        uint32_t flags;
        int16_t trucks;
        int16_t individuals;
        int generations;
    };
    constexpr uint32_t routing = flag::ROUTING | flag::RET2DEP | flag::MIDDLE | flag::DUPES;
    const Case cases[] = {
        {"one truck, granular", routing | flag::TWOOPT | flag::GRANULAR, 1, 6, 3},
        {"a fleet, full passes", routing | flag::TWOOPT, 256, 6, 3},
        // Every pair of trucks is a search of its own: one plan, one generation.
        {"a fleet, granular cross-truck moves",
         routing | flag::TWOOPT | flag::GRANULAR | flag::CROSSOPT, 256, 1, 1},
        {"packs alone in one truck", flag::PACKING | flag::DUPES | flag::SORTORDER, 1, 6, 3},
        {"a fleet of both halves", routing | flag::PACKING | flag::PACKMOVE | flag::TWOOPT, 256, 6,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        LargeWorld large(busySetup(c.flags, c.individuals), 1002, c.trucks);
        ASSERT_EQ(large.world.cities.size(), 1002U);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(large.run(2), std::vector<std::string>{});
        std::fprintf(
            stderr, "%s %f\n", c.why,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // Genesis steps the population once.
        EXPECT_EQ(large.world.populations[0]->generation, 3);
    }
}

} // namespace
} // namespace halvane
