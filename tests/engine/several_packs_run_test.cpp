#include "engine/cycle.h"
#include "engine/genesis.h"
#include "engine/operator_table.h"
#include "plan/individual.h"
#include "soak/plan_faults.h"
#include "support/genesis_world.h"
#include "support/joined_lines.h"
#include "support/several_packs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvane {
namespace {

using test::joinedLines;

// Six cities round the depot with one to three packs each (12 packs of
// masses 10 to 40), for a fleet of three trucks with room and mass for about
// half of them each, so that packs stay behind and cities change trucks.
class SeveralPacksRun {
public:
    explicit SeveralPacksRun(uint32_t flags, uint16_t seed = 1) {
        halvane::Setup& s = made.setup;
        s.setFlagWord(flags);
        s.setCities(7);
        s.setTrucks(3);
        s.setFleet(3);
        s.setTruckSize({60, 40, 40});
        s.setMaxIndividuals(12);
        s.setRuin(2);
        s.setEAX(5);
        s.setHeuristicPack(3000);
        made.random.seedPrimary(seed);
        created = made.create() == GenesisResult::Created;
        if (!created) {
            return;
        }
        test::setPackTable(made.world, {
                                           {1, {30, 20, 20}, 20},
                                           {2, {20, 20, 20}, 10},
                                           {2, {30, 40, 10}, 40},
                                           {3, {10, 10, 10}, 10},
                                           {3, {20, 10, 10}, 20},
                                           {3, {40, 20, 20}, 30},
                                           {4, {50, 40, 20}, 40},
                                           {5, {20, 20, 40}, 20},
                                           {5, {10, 20, 30}, 10},
                                           {6, {30, 30, 30}, 30},
                                           {6, {20, 20, 10}, 10},
                                           {6, {10, 40, 20}, 20},
                                       });
        made.world.massCapacity = 100;
        created = repopulate(made.world, made.setup, made.random, made.statistics);
    }

    Population& population() { return made.population(); }

    test::GenesisWorld made;
    bool created = false;
};

const uint32_t variants[] = {
    flag::ROUTING | flag::PACKING | flag::RET2DEP | flag::DUPES,
    flag::ROUTING | flag::PACKING | flag::RET2DEP | flag::DELIVERY | flag::SUPPORT | flag::FINDSUP,
    flag::ROUTING | flag::PACKING | flag::SORTORDER | flag::MAXSPACE,
    flag::ROUTING | flag::RET2DEP,
    flag::PACKING | flag::MAXSPACE,
};

// Every mutation and crossover, applied to every member again and again,
// leaves plans whose cities keep all their packs in one truck and are served
// only with all of them loaded.
TEST(SeveralPacksRun, EveryOperatorKeepsEachCityWhole) {
    for (const uint32_t flags : variants) {
        for (const OperatorRow& row : operatorTable) {
            if (row.use != OperatorUse::Mutation && row.use != OperatorUse::Crossover) {
                continue;
            }
            SeveralPacksRun run(flags);
            ASSERT_TRUE(run.created) << flags;
            Population& population = run.population();
            Individual child(run.made.world);
            for (int round = 0; round < 3 * population.count; ++round) {
                const int k = round % population.count;
                child.assign(population.individual(k));
                if (row.use == OperatorUse::Mutation) {
                    row.mutation(child, run.made.random);
                } else {
                    row.crossover(child, population.individual((k + 1) % population.count),
                                  run.made.random);
                }
                child.evaluate();
                population.individual(k).assign(child);
            }
            const std::vector<std::string> faults = soak::populationFaults(population, false);
            EXPECT_TRUE(faults.empty()) << row.name << " flags " << flags << ":\n"
                                        << joinedLines(faults);
        }
    }
}

// Whole generations, with the moves between trucks, PACKMOVE, ruin and
// recreate, EAX and the packing heuristics, as the soak checks them.
TEST(SeveralPacksRun, GenerationsKeepEveryPlanValid) {
    for (const uint32_t flags : variants) {
        for (const uint32_t moves : {0u, flag::CROSSOPT | flag::PACKMOVE}) {
            SeveralPacksRun run(flags | moves, 7);
            ASSERT_TRUE(run.created) << flags;
            run.made.world.start();
            for (int g = 0; g < 6; ++g) {
                runGeneration(run.made.world, run.made.random, run.made.statistics);
                const std::vector<std::string> faults =
                    soak::populationFaults(run.population(), true);
                ASSERT_TRUE(faults.empty())
                    << "flags " << (flags | moves) << " generation " << g << ":\n"
                    << joinedLines(faults);
            }
        }
    }
}

} // namespace
} // namespace halvane
