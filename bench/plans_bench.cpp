#include "base/random.h"
#include "packing/space_pack.h"
#include "plan/evaluation.h"
#include "plan/individual.h"
#include "plan/tour.h"
#include "reference_packing.h"
#include "services/headless_services.h"
#include "world/random_world.h"
#include "world/world.h"

#include <benchmark/benchmark.h>

namespace halvane {
namespace {

// A random world of 128 cities and one truck, or `trucks`.
struct RandomWorld128 {
    RandomWorld128(uint32_t flags, Triple truckSize, int16_t trucks = 1) {
        world.setFlagWord(flags | flag::RET2DEP | flag::MIDDLE);
        world.setCitiesInUse(128);
        world.setTrucksInUse(trucks);
        world.tourCount = trucks;
        world.setTruckSize(truckSize);
        world.worldSize = 1000.0;
        random.seedPrimary(1);
        randomWorld(world, random);
        world.buildDistances();
    }

    HeadlessServices services;
    World world{services};
    Random random;
};

// The world and a valid random plan for it; the plan is built once the world is.
struct BenchWorld : RandomWorld128 {
    BenchWorld(uint32_t flags, Triple truckSize, int16_t trucks = 1)
        : RandomWorld128(flags, truckSize, trucks) {
        if (!plan.createValid(random)) {
            services.fatal("Unable to create valid Individuals");
        }
    }

    Individual plan{world};
};

constexpr Triple defaultTruck{500, 300, 300};
// Room for most of the 128 packs, so that every pack settles against many.
constexpr Triple largeTruck{2000, 1100, 1000};

using Evaluation = int32_t (*)(Tour&);
using Heuristic = void (*)(Tour&);

void fastHeuristic(Tour& tour) {
    tour.heuristicPack();
}

void referenceHeuristic(Tour& tour) {
    reference::heuristicPack(tour);
}

void evaluateTour(benchmark::State& state, uint32_t flags, Triple truckSize,
                  Evaluation evaluation) {
    BenchWorld bench(flags, truckSize);
    Tour& tour = bench.plan.tours[0];
    for (auto _ : state) {
        benchmark::DoNotOptimize(evaluation(tour));
    }
    state.counters["loaded"] = tour.loadedCount;
}

void heuristicPackTour(benchmark::State& state, Triple truckSize, Heuristic heuristic) {
    BenchWorld bench(flag::ROUTING | flag::PACKING | flag::FINDSUP, truckSize);
    const Tour original = bench.plan.tours[0];
    Tour tour = original;
    for (auto _ : state) {
        tour.assign(original); // the heuristic rewrites its input
        heuristic(tour);
        benchmark::DoNotOptimize(tour.loadedCount);
    }
    evaluate(tour);
    state.counters["placed"] = tour.loadedCount;
}

constexpr uint32_t both = flag::ROUTING | flag::PACKING;

// The maximal-space packing of a whole plan: without ROUTING the 128 packs
// form one pool for the trucks; with it each of the trucks packs its own.
void spacePackPlan(benchmark::State& state, uint32_t flags, int16_t trucks) {
    BenchWorld bench(flags | flag::PACKING | flag::MAXSPACE, defaultTruck, trucks);
    const Individual original = bench.plan;
    Individual plan = original;
    for (auto _ : state) {
        plan.assign(original); // the packing rewrites its input
        spacePack(plan);
        benchmark::DoNotOptimize(plan.tour(0).packCount);
    }
    state.counters["fitness"] = plan.evaluate();
}

// Each packing case runs on the fast core and on the reference it is checked against.
BENCHMARK_CAPTURE(evaluateTour, routing_128_cities, flag::ROUTING, defaultTruck, evaluate);
BENCHMARK_CAPTURE(evaluateTour, both_128_packs, both, defaultTruck, evaluate);
BENCHMARK_CAPTURE(evaluateTour, both_128_packs_reference, both, defaultTruck, reference::evaluate);
BENCHMARK_CAPTURE(evaluateTour, both_128_packs_large_truck, both, largeTruck, evaluate);
BENCHMARK_CAPTURE(evaluateTour, both_128_packs_large_truck_reference, both, largeTruck,
                  reference::evaluate);
BENCHMARK_CAPTURE(heuristicPackTour, findsup_128_packs, defaultTruck, fastHeuristic);
BENCHMARK_CAPTURE(spacePackPlan, pooled_128_packs_3_trucks, 0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(spacePackPlan, both_128_packs_4_trucks, flag::ROUTING, 4)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(heuristicPackTour, findsup_128_packs_reference, defaultTruck, referenceHeuristic);
BENCHMARK_CAPTURE(heuristicPackTour, findsup_128_packs_large_truck, largeTruck, fastHeuristic);
BENCHMARK_CAPTURE(heuristicPackTour, findsup_128_packs_large_truck_reference, largeTruck,
                  referenceHeuristic);

} // namespace
} // namespace halvane
