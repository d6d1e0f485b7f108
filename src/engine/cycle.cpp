/*
 * Runs one turn of evolution: crossover for every population, then mutation, then improvement, and
 * finally the step that also picks the best population. The phases share one mate pool and
 * generator, while lists kept per population hand improved members and postponed packings on to
 * later phases.
 */
#include "engine/cycle.h"

#include "engine/heuristic_packs.h"
#include "engine/mate_pool.h"
#include "engine/phases.h"
#include "engine/population.h"
#include "engine/statistics.h"
#include "world/world.h"

#include <array>

namespace halvane {

void runGeneration(World& world, Random& random, Statistics& statistics, const Workers& workers) {
    if (world.running == 0) {
        return;
    }
    if (world.getPopulations() == 0) {
        world.stop();
        return;
    }
    statistics.beginGeneration();
    MatePool pool(world, random);
    // Null while nothing is collected, which the phases take as having no counters.
    OperatorStats* stats = statistics.operators.collecting ? &statistics.operators : nullptr;
    const int populations = world.getPopulations();
    // Merging these loops would change the order in which populations use the shared generator and
    // pool.
    for (int i = 0; i < populations; ++i) {
        crossoverPhase(world, *world.populations[i], pool, random, workers, stats);
    }
    std::array<ImprovedMembers, World::maxPopulations> improved;
    for (int i = 0; i < populations; ++i) {
        mutationPhase(world, *world.populations[i], pool, random, workers, stats,
                      &improved[static_cast<std::size_t>(i)]);
    }
    // The heuristic packings wait for the evaluations, to share their loop.
    std::array<HeuristicPacks, World::maxPopulations> packs;
    for (int i = 0; i < populations; ++i) {
        const auto k = static_cast<std::size_t>(i);
        improvementPhase(world, *world.populations[i], pool, random, workers, &packs[k], stats,
                         &improved[k]);
    }
    stepPopulations(world, random, statistics, workers, packs);
    statistics.refresh(world);
    if (world.populations[0]->generation == world.getStopAtGeneration()) {
        world.stop();
    }
}

void stepPopulations(World& world, Random& random, Statistics& statistics, const Workers& workers,
                     std::span<HeuristicPacks> packs) {
    // Starting from 0 compares each result with a population already stepped this turn; a kept
    // index could name one still waiting.
    world.bestPopulation = 0;
    for (int i = 0; i < world.getPopulations(); ++i) {
        HeuristicPacks* listed = packs.empty() ? nullptr : &packs[static_cast<std::size_t>(i)];
        const int32_t best = world.populations[i]->step(random, statistics, workers, listed);
        // With bests of 90, 70 and 70 the index moves to 1 and stays there.
        if (world.populations[world.bestPopulation]->best > best) {
            world.bestPopulation = static_cast<int16_t>(i);
        }
    }
}

} // namespace halvane
