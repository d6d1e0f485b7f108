#include "base/random.h"
#include "engine/cycle.h"
#include "engine/genesis.h"
#include "engine/population.h"
#include "engine/statistics.h"
#include "params/setup.h"
#include "services/headless_services.h"
#include "world/random_world.h"
#include "world/world.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <unistd.h>

namespace halvane {
namespace {

// The resident set of the process in bytes, from /proc.
double residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// The memory a population of 128 takes on a random ROUTING world of 1001
// cities, the depot included, and 86 trucks, counts beyond the keys' limits
// set raw: the world with its tables, the population and its offspring, and
// the buffers of two generations. Reported as the growth of the resident set
// (rss_growth_MiB); one iteration, since a second would reuse the first's
// freed pages.
void BM_MemoryPopulation128Cities1001Trucks86(benchmark::State& state) {
    for (auto _ : state) {
        const double before = residentBytes();
        HeadlessServices services;
        World world(services);
        Setup setup;
        setup.setMaxIndividuals(128);
        static_cast<Setup&>(world) = setup;
        world.setCitiesInUse(1001);
        world.setTrucksInUse(86);
        world.tourCount = 86;
        world.worldSize = 1000.0;
        NullDisplay display;
        Statistics statistics(display);
        Random random;
        random.seedPrimary(1);
        random.seedSecond(1);
        randomWorld(world, random);
        world.buildDistances();
        world.updateNeighbourLists();
        applyOperatorRules(world);
        world.populations[0] = makePopulation(world);
        if (!world.populations[0]->fillAlternative(random)) {
            state.SkipWithError("no valid plans");
            return;
        }
        world.setPopulationsInUse(1);
        stepPopulations(world, random, statistics);
        world.start();
        for (int g = 0; g < 2; ++g) {
            runGeneration(world, random, statistics);
        }
        state.counters["rss_growth_MiB"] = (residentBytes() - before) / (1024.0 * 1024.0);
        benchmark::DoNotOptimize(world.populations[0]->best);
    }
}
BENCHMARK(BM_MemoryPopulation128Cities1001Trucks86)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace halvane
