#pragma once

#include "engine/figures.h"
#include "engine/genesis.h"
#include "engine/run_limits.h"
#include "engine/stall_watch.h"
#include "engine/workers.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace halvane {

class Random;
class Setup;
class StartPlan;
class Statistics;
class World;

// What a run without a screen reports of its genesis.
struct GenesisReport {
    GenesisResult result = GenesisResult::Created;
    // The seed genesis took: the clock reading's with RNDSEED, fixedSeed without.
    uint32_t seed = fixedSeed;
    // Why no population was made; empty when one was.
    std::string failure;
    // For a population made with ROUTING and PACKING both clear,
    // nothingOptimisedText; empty otherwise.
    std::string warning;

    bool created() const { return result == GenesisResult::Created; }
};

inline constexpr std::string_view nothingOptimisedText =
    "ROUTING and PACKING are both clear, so nothing is optimised";

// The evolution of a world, as every program runs it: genesis, then
// generations until a limit, the world or the caller stops them. The random
// draws stay on the calling thread and the workers take the work that draws
// nothing, so a run gives the same results for every thread count. The world,
// its generators and statistics belong to the caller.
class Evolution {
public:
    using Clock = std::chrono::steady_clock;
    // Called after each generation with population 0's figures; false stops
    // the run.
    using OnGeneration = std::function<bool(const Figures&)>;

    // `threads` as Workers takes them.
    Evolution(World& world, Random& random, Statistics& statistics, int threads);

    World& world() { return world_; }
    const World& world() const { return world_; }
    Random& random() { return random_; }
    const Random& random() const { return random_; }
    Statistics& statistics() { return statistics_; }
    const Statistics& statistics() const { return statistics_; }
    Workers& workers() { return workers_; }

    // A new world from `setup`, or one imported from `importFile`, with every
    // dialog accepted. The clock is read once, with RNDSEED only, so that the
    // seed reported is the one genesis took. A start plan as genesis takes it.
    GenesisReport genesis(Setup& setup, const std::optional<std::string>& importFile = {},
                          const SeedClock& clock = systemTime, StartPlan* start = nullptr);

    // Population 0's figures now.
    Figures figures() const;

    // One generation.
    void generation();

    // A whole run: starts the world, runs generations while the limits let it,
    // the world runs and onGeneration answers true, and stops the world however
    // the run ends. The seconds count from `start`. Given `stall`, the run
    // watches for its stall limit with that watch, as it stands, and leaves it
    // as it ends, so that a resumed run watches on; otherwise with a new one.
    void runGenerations(const RunLimits& limits, const OnGeneration& onGeneration = {},
                        Clock::time_point start = Clock::now(), StallWatch* stall = nullptr);

    // Generations of the running world for a time slice: while it runs,
    // onGeneration answers true and fewer than `seconds` have passed since the
    // call. The world is neither started nor stopped.
    void runSlice(double seconds, const OnGeneration& onGeneration);

private:
    void generations(const RunLimits& limits, const OnGeneration& onGeneration,
                     Clock::time_point start, StallWatch& stall);

    World& world_;
    Random& random_;
    Statistics& statistics_;
    Workers workers_;
};

} // namespace halvane
