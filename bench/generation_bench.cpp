#include "bench_settings.h"
#include "engine/headless_run.h"
#include "params/setup.h"
#include "params/setup_file.h"
#include "world/world.h"

#include <benchmark/benchmark.h>

namespace halvane {
namespace {

// One whole generation turn of a world made by genesis from `setup`, on the
// benchmark argument's number of threads.
void runTurns(benchmark::State& state, Setup setup) {
    HeadlessRun run(static_cast<int>(state.range(0)));
    if (!run.genesis(setup).created()) {
        state.SkipWithError("genesis failed");
        return;
    }
    run.world().start();
    for (auto _ : state) {
        run.generation();
    }
    state.counters["best"] = run.figures().best;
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

// The heaviest: both halves, four trucks, heuristic children and a large population.
void BM_GenerationBothHalvesHeuristicPack10(benchmark::State& state) {
    Setup setup;
    setup.setCities(128);
    setup.setTrucks(4);
    setup.setFlags(flag::PACKING);
    setup.setHeuristicPack(10);
    setup.setMaxIndividuals(128);
    runTurns(state, setup);
}

// The same with GRANULAR: 2-opt and Or-opt over neighbour lists, each to a
// local optimum, so a generation does more than the plain passes' one sweep.
void BM_Generation128CitiesGranularTwoOptOrOpt3(benchmark::State& state) {
    Setup setup;
    setup.setCities(128);
    setup.setFlags(flag::TWOOPT | flag::GRANULAR);
    setup.setOrOpt(3);
    runTurns(state, setup);
}

// Routing over four trucks with the moves between them, granular.
void BM_Generation128CitiesFourTrucksCrossOpt(benchmark::State& state) {
    Setup setup;
    setup.setCities(128);
    setup.setTrucks(4);
    setup.setFlags(flag::TWOOPT | flag::GRANULAR | flag::CROSSOPT);
    setup.setOrOpt(3);
    runTurns(state, setup);
}

// One generation of an imported fleet under a preset, the world made once
// and its population warmed by `warm` generations first.
void fleetTurns(benchmark::State& state, const std::string& preset, const std::string& import,
                int warm) {
    const std::string text = readPreset(state, preset);
    if (text.empty()) {
        return;
    }
    Setup setup;
    readSetupText(setup, text);
    HeadlessRun run(static_cast<int>(state.range(0)));
    if (!createWithSettings(state, run, setup, {}, import)) {
        return;
    }
    run.world().start();
    for (int i = 0; i < warm; ++i) {
        run.generation();
    }
    for (auto _ : state) {
        run.generation();
    }
    state.counters["best"] = run.figures().best;
}

// 100 customers, 199 items, every loading rule of the 3L-CVRP preset.
void BM_Generation3lCvrp26(benchmark::State& state) {
    fleetTurns(state, HALVANE_SETUPS_DIR "/3lcvrp.hvn", HALVANE_3LCVRP_DIR "/3l_cvrp26.txt", 2);
}

// 1000 customers, 43 trucks, the CVRP preset.
void BM_GenerationXn1001k43(benchmark::State& state) {
    fleetTurns(state, HALVANE_SETUPS_DIR "/cvrp.hvn", HALVANE_CVRPLIB_DIR "/X-n1001-k43.vrp", 3);
}

// The same generations on 1, 2, 4 and 8 threads, timed by the wall clock: the
// worker threads' time is not the calling thread's.
template <int generations> void onThreads(benchmark::internal::Benchmark* b) {
    b->ArgName("threads")->Arg(1)->Arg(2)->Arg(4)->Arg(8);
    b->Iterations(generations)->Unit(benchmark::kMicrosecond)->UseRealTime();
}

// The fleets on up to 15 threads too.
template <int generations> void onFleetThreads(benchmark::internal::Benchmark* b) {
    b->ArgName("threads")->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(15);
    b->Iterations(generations)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_GenerationDefaults)->Apply(onThreads<4000>);
BENCHMARK(BM_Generation128CitiesTwoOptOrOpt3)->Apply(onThreads<40>);
BENCHMARK(BM_Generation128PacksHeuristicPack10)->Apply(onThreads<40>);
BENCHMARK(BM_GenerationBothHalvesFourTrucks128Cities)->Apply(onThreads<400>);
BENCHMARK(BM_GenerationBothHalvesHeuristicPack10)->Apply(onThreads<60>);
BENCHMARK(BM_Generation128CitiesGranularTwoOptOrOpt3)->Apply(onThreads<40>);
BENCHMARK(BM_Generation128CitiesFourTrucksCrossOpt)->Apply(onThreads<40>);
BENCHMARK(BM_Generation3lCvrp26)->Apply(onFleetThreads<2>);
BENCHMARK(BM_GenerationXn1001k43)->Apply(onFleetThreads<10>);

} // namespace
} // namespace halvane
