#include "engine/cycle.h"
#include "engine/population.h"
#include "engine/random.h"
#include "params/setup.h"
#include "reports/statistics.h"
#include "services/headless_services.h"
#include "world/genesis.h"
#include "world/world.h"

#include <benchmark/benchmark.h>

namespace halvane {
namespace {

// One whole generation turn of a world made by genesis from `setup`.
void runTurns(benchmark::State& state, Setup setup) {
    HeadlessServices services;
    World world(services);
    NullDisplay display;
    Statistics statistics(display);
    Random random;
    AcceptingDialogs dialogs;
    if (genesis(GenesisMode::New, world, setup, statistics, random, dialogs) !=
        GenesisResult::Created) {
        state.SkipWithError("genesis failed");
        return;
    }
    world.start();
    for (auto _ : state) {
        runGeneration(world, random, statistics);
    }
    state.counters["best"] = world.populations[0]->best;
}

void BM_GenerationDefaults(benchmark::State& state) {
    runTurns(state, Setup{});
}

void BM_Generation128CitiesTwoOptOrOpt3(benchmark::State& state) {
    Setup setup;
    setup.setCities(128);
    setup.setFlags(flag::TWOOPT);
    setup.setOrOpt(3);
    runTurns(state, setup);
}

void BM_Generation128PacksHeuristicPack10(benchmark::State& state) {
    Setup setup;
    setup.setCities(128);
    setup.clearFlags(flag::ROUTING);
    setup.setFlags(flag::PACKING);
    setup.setHeuristicPack(10);
    runTurns(state, setup);
}

void BM_GenerationBothHalvesFourTrucks128Cities(benchmark::State& state) {
    Setup setup;
    setup.setCities(128);
    setup.setTrucks(4);
    setup.setFlags(flag::PACKING);
    runTurns(state, setup);
}

BENCHMARK(BM_GenerationDefaults)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Generation128CitiesTwoOptOrOpt3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Generation128PacksHeuristicPack10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GenerationBothHalvesFourTrucks128Cities)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace halvane
