#include "bench_settings.h"
#include "engine/headless_run.h"
#include "engine/population.h"
#include "engine/run_limits.h"
#include "params/setup.h"
#include "params/setup_file.h"
#include "world/world.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

namespace halvane {
namespace {

// Whole runs on one thread: genesis (a random world, or an import when
// `import` is set) and then `generations` population steps, as halvane-batch
// makes them. `preset`, when set, is a setup file read before the settings.
void wholeRun(benchmark::State& state, const Settings& settings, int generations,
              const std::string& import = {}, const std::string& preset = {}) {
    int32_t best = 0;
    const std::string presetText = preset.empty() ? std::string() : readPreset(state, preset);
    if (!preset.empty() && presetText.empty()) {
        return;
    }
    for (auto _ : state) {
        Setup setup;
        readSetupText(setup, presetText);
        HeadlessRun run;
        if (!createWithSettings(state, run, setup, settings, import)) {
            return;
        }
        run.runGenerations(RunLimits{generations, std::nullopt, std::nullopt});
        best = run.figures().best;
    }
    state.counters["best"] = best;
}

void BM_RunKroA100OrOpt3TwoOpt(benchmark::State& state) {
    wholeRun(state,
             {{"Trucks", "1"},
              {"ROUTING", "1"},
              {"PACKING", "0"},
              {"TWOOPT", "1"},
              {"OrOpt", "3"},
              {"EXTOROPT", "1"},
              {"MaxIndividuals", "60"},
              {"MatePoolSize", "200"},
              {"Inversion", "30"},
              {"Translocation", "30"},
              {"PMX", "0"},
              {"Order", "0"},
              {"Cyclic", "0"}},
             200, HALVANE_TSPLIB_DIR "/kroA100.tsp");
}

void BM_RunBothHalvesFourTrucksHeuristicPack10(benchmark::State& state) {
    wholeRun(state,
             {{"Cities", "128"},
              {"Trucks", "4"},
              {"PACKING", "1"},
              {"HeuristicPack", "10"},
              {"MaxIndividuals", "128"}},
             30);
}

// 127 packs of random edges 50 .. 149 (the random world's) in three trucks of
// 500 x 300 x 300.
void BM_RunPackingOnlyThreeTrucksSortOrder(benchmark::State& state) {
    wholeRun(state,
             {{"Cities", "127"},
              {"Trucks", "3"},
              {"ROUTING", "0"},
              {"PACKING", "1"},
              {"TruckSize", "500,300,300"},
              {"HeuristicPack", "10"},
              {"SORTORDER", "1"}},
             30);
}

// The same world with the packing preset's search: one heuristic child of the
// best (SORTORDER), FINDSUP and the moves of packs between trucks (PACKMOVE).
Settings packingPresetSearch() {
    return {{"Cities", "127"},
            {"Trucks", "3"},
            {"ROUTING", "0"},
            {"PACKING", "1"},
            {"TruckSize", "500,300,300"},
            {"HeuristicPack", "1"},
            {"SwapAssignMutation", "40"},
            {"SORTORDER", "1"},
            {"FINDSUP", "1"},
            {"PACKMOVE", "1"}};
}

void BM_RunPackingOnlyThreeTrucksPackMove(benchmark::State& state) {
    wholeRun(state, packingPresetSearch(), 6);
}

// The packing preset with the maximal-space packing in place of FINDSUP's.
void BM_RunPackingOnlyThreeTrucksMaxSpace(benchmark::State& state) {
    Settings settings = packingPresetSearch();
    settings.emplace_back("MAXSPACE", "1");
    wholeRun(state, settings, 6);
}

// Moves of packs between two trucks whose raised packs must rest on all of
// their base: most candidates break the rule.
void BM_RunBothHalvesTwoTrucksPackMoveSupport(benchmark::State& state) {
    wholeRun(state,
             {{"Cities", "128"},
              {"Trucks", "2"},
              {"PACKING", "1"},
              {"PACKMOVE", "1"},
              {"SUPPORT", "1"},
              {"SupportShare", "100"}},
             5);
}

// The routing preset (granular passes, moves between trucks, Ruin) on three trucks.
void BM_RunKroA100RoutingPresetThreeTrucks(benchmark::State& state) {
    wholeRun(state, {{"Trucks", "3"}, {"PACKING", "0"}}, 10, HALVANE_TSPLIB_DIR "/kroA100.tsp",
             HALVANE_SETUPS_DIR "/routing.hvn");
}

BENCHMARK(BM_RunKroA100OrOpt3TwoOpt)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RunBothHalvesFourTrucksHeuristicPack10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RunPackingOnlyThreeTrucksSortOrder)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RunPackingOnlyThreeTrucksPackMove)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RunPackingOnlyThreeTrucksMaxSpace)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RunBothHalvesTwoTrucksPackMoveSupport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RunKroA100RoutingPresetThreeTrucks)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace halvane
