#include "bench_settings.h"
#include "engine/headless_run.h"
#include "packing/pack_moves.h"
#include "params/setup.h"
#include "plan/individual.h"
#include "routing/cross_truck_moves.h"
#include "routing/edge_assembly.h"
#include "routing/granular_passes.h"
#include "routing/improvement.h"
#include "routing/route_passes.h"
#include "routing/ruin_recreate.h"
#include "world/world.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace halvane {
namespace {

// A world made by genesis from the settings and a few random valid plans of
// it; each timed step works on a copy of the next plan, so that every run
// starts from the same plans.
struct RandomPlans {
    RandomPlans(benchmark::State& state, const Settings& settings, const std::string& import = {}) {
        Setup setup;
        if (!createWithSettings(state, run, setup, settings, import)) {
            return;
        }
        run.random().seedPrimary(7);
        work.emplace(run.world());
        for (int k = 0; k < count; ++k) {
            plans.emplace_back(run.world());
            if (!plans.back().createValid(run.random())) {
                state.SkipWithError("no valid plan");
                return;
            }
            plans.back().evaluate();
        }
        ready = true;
    }

    // Takes every plan's first truck to its granular Or-opt 3 and 2-opt
    // local optimum.
    void toLocalOptima() {
        const NeighbourLists& lists = *run.world().neighbourLists();
        for (Individual& plan : plans) {
            granularOrOpt(plan.tour(0), 3, lists);
            granularTwoOpt(plan.tour(0), lists);
        }
    }

    // The copy of the next plan, to be changed by the step timed.
    Individual& next() {
        work->assign(plans[static_cast<std::size_t>(turn++ % count)]);
        return *work;
    }

    static constexpr int count = 8;
    HeadlessRun run;
    std::vector<Individual> plans;
    std::optional<Individual> work; // sized by genesis's trucks
    int turn = 0;
    bool ready = false;
};

// The Ruin operator's walk of 100 ruin and recreate steps on three trucks.
void BM_RuinWalkKroA100ThreeTrucks(benchmark::State& state) {
    RandomPlans plans(state, {{"Trucks", "3"}, {"ROUTING", "1"}, {"PACKING", "0"}},
                      HALVANE_TSPLIB_DIR "/kroA100.tsp");
    if (!plans.ready) {
        return;
    }
    for (auto _ : state) {
        ruinMutation(plans.next(), plans.run.random());
    }
}

// The moves between three trucks with both halves: every kept move measures
// the two trucks it rewrote.
void BM_CrossTruckStepBothHalvesThreeTrucks(benchmark::State& state) {
    RandomPlans plans(state, {{"Cities", "60"},
                              {"Trucks", "3"},
                              {"PACKING", "1"},
                              {"TWOOPT", "1"},
                              {"OrOpt", "3"},
                              {"GRANULAR", "1"},
                              {"CROSSOPT", "1"}});
    if (!plans.ready) {
        return;
    }
    const World& world = plans.run.world();
    const RoutePasses passes{improvementSettings(world), world.neighbourLists()};
    for (auto _ : state) {
        crossTruckStep(plans.next(), passes);
    }
}

// The moves between the 78 trucks of X-n502-k39's fleet (501 customers, loads
// by mass), from random plans: the scan of linked trucks, and the scan of
// every pair it replaces.
void crossTruckStepFleet(benchmark::State& state, PairScan scan) {
    RandomPlans plans(state,
                      {{"ROUTING", "1"},
                       {"PACKING", "0"},
                       {"RET2DEP", "1"},
                       {"REALIGN", "1"},
                       {"TWOOPT", "1"},
                       {"EXTOROPT", "1"},
                       {"OrOpt", "1"},
                       {"GRANULAR", "1"},
                       {"CROSSOPT", "1"}},
                      HALVANE_CVRPLIB_DIR "/X-n502-k39.vrp");
    if (!plans.ready) {
        return;
    }
    const World& world = plans.run.world();
    const RoutePasses passes{improvementSettings(world), world.neighbourLists()};
    for (auto _ : state) {
        crossTruckStep(plans.next(), passes, scan);
    }
}

void BM_CrossTruckStepFleetX502LinkedTrucks(benchmark::State& state) {
    crossTruckStepFleet(state, PairScan::linkedInFleets);
}

void BM_CrossTruckStepFleetX502EveryPair(benchmark::State& state) {
    crossTruckStepFleet(state, PairScan::everyPair);
}

// The moves of packs between three trucks of 127 packs, packing alone.
void BM_PackMoveStepThreeTrucks(benchmark::State& state) {
    RandomPlans plans(state, {{"Cities", "127"},
                              {"Trucks", "3"},
                              {"ROUTING", "0"},
                              {"PACKING", "1"},
                              {"TruckSize", "500,300,300"},
                              {"PACKMOVE", "1"}});
    if (!plans.ready) {
        return;
    }
    for (auto _ : state) {
        packMoveStep(plans.next());
    }
}

// Granular Or-opt and 2-opt from a random closed route of 128 cities to a
// local optimum.
void BM_GranularPasses128Cities(benchmark::State& state) {
    RandomPlans plans(
        state,
        {{"Cities", "128"}, {"TWOOPT", "1"}, {"OrOpt", "3"}, {"EXTOROPT", "1"}, {"GRANULAR", "1"}});
    if (!plans.ready) {
        return;
    }
    const NeighbourLists& lists = *plans.run.world().neighbourLists();
    for (auto _ : state) {
        Tour& tour = plans.next().tour(0);
        granularOrOpt(tour, 3, lists);
        granularTwoOpt(tour, lists);
    }
}

// The EAX crossover of two of eight granular 2-opt and Or-opt local optima of
// bier127, each with the next: its AB-cycles, up to 30 candidate children
// and their subtours joined.
void BM_EdgeAssemblyBier127LocalOptima(benchmark::State& state) {
    RandomPlans plans(state, {{"TWOOPT", "1"}, {"OrOpt", "3"}, {"GRANULAR", "1"}},
                      HALVANE_TSPLIB_DIR "/bier127.tsp");
    if (!plans.ready) {
        return;
    }
    plans.toLocalOptima();
    EdgeAssembly assembly;
    for (auto _ : state) {
        const Individual& mate =
            plans.plans[static_cast<std::size_t>((plans.turn + 1) % RandomPlans::count)];
        Tour& child = plans.next().tour(0);
        benchmark::DoNotOptimize(assembly.cross(child, mate.tour(0), plans.run.random()));
    }
}

// Eight granular 2-opt, Or-opt and 3-opt local optima of pr1002.
struct Pr1002LocalOptima : RandomPlans {
    explicit Pr1002LocalOptima(benchmark::State& state)
        : RandomPlans(state,
                      {{"TWOOPT", "1"}, {"OrOpt", "3"}, {"EXTOROPT", "1"}, {"GRANULAR", "1"}},
                      HALVANE_TSPLIB_LARGE_DIR "/pr1002.tsp") {
        if (!ready) {
            return;
        }
        for (Individual& plan : plans) {
            passes(plan.tour(0), {});
        }
    }

    void passes(Tour& tour, std::span<const int16_t> since) const {
        const NeighbourLists& lists = *run.world().neighbourLists();
        granularOrOpt(tour, 3, lists, since);
        granularTwoOpt(tour, lists, since);
        granularThreeOpt(tour, lists, since);
    }
};

// The 3-opt pass from a granular 2-opt and Or-opt local optimum of pr1002.
void BM_GranularThreeOptPr1002(benchmark::State& state) {
    RandomPlans plans(state,
                      {{"TWOOPT", "1"}, {"OrOpt", "3"}, {"EXTOROPT", "1"}, {"GRANULAR", "1"}},
                      HALVANE_TSPLIB_LARGE_DIR "/pr1002.tsp");
    if (!plans.ready) {
        return;
    }
    plans.toLocalOptima();
    const NeighbourLists& lists = *plans.run.world().neighbourLists();
    for (auto _ : state) {
        granularThreeOpt(plans.next().tour(0), lists);
    }
}

// The three granular passes on EAX children of two of eight of their local
// optima of pr1002, looking at every city (0) or, under Focus, only at
// those whose neighbours differ from the first parent's (1).
void BM_GranularPassesPr1002EaxChildren(benchmark::State& state) {
    Pr1002LocalOptima optima(state);
    if (!optima.ready) {
        return;
    }
    std::vector<Individual> children;
    EdgeAssembly assembly;
    for (int k = 0; k < RandomPlans::count; ++k) {
        children.emplace_back(optima.plans[static_cast<std::size_t>(k)]);
        const Individual& mate =
            optima.plans[static_cast<std::size_t>((k + 1) % RandomPlans::count)];
        assembly.cross(children.back().tour(0), mate.tour(0), optima.run.random());
    }
    const bool focused = state.range(0) != 0;
    int turn = 0;
    for (auto _ : state) {
        const auto k = static_cast<std::size_t>(turn++ % RandomPlans::count);
        Tour& child = optima.work->tour(0);
        child.assign(children[k].tour(0));
        const Tour& parent = optima.plans[k].tour(0);
        optima.passes(child,
                      focused ? std::span<const int16_t>(parent.cities.data(),
                                                         static_cast<std::size_t>(parent.cityCount))
                              : std::span<const int16_t>{});
    }
}

BENCHMARK(BM_RuinWalkKroA100ThreeTrucks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrossTruckStepBothHalvesThreeTrucks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrossTruckStepFleetX502LinkedTrucks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrossTruckStepFleetX502EveryPair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackMoveStepThreeTrucks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GranularPasses128Cities)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EdgeAssemblyBier127LocalOptima)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GranularThreeOptPr1002)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GranularPassesPr1002EaxChildren)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace halvane
