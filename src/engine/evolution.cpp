/*
 * Carries a run from genesis through its generations. genesis() fills the world and reports the
 * seed and any failure or warning; runGenerations() starts and stops the world around the loop in
 * generations(), which runSlice() uses on a world already running. A genesis must have succeeded
 * first, because the loop and figures() read a population without checking that there is one.
 */
#include "engine/evolution.h"

#include "engine/cycle.h"
#include "engine/population.h"
#include "params/setup.h"
#include "world/import.h"
#include "world/world.h"

#include <ctime>

namespace halvane {

namespace {

std::string failureText(GenesisResult result, const std::string& importFile) {
    switch (result) {
    case GenesisResult::Created:
        return {};
    case GenesisResult::NothingToImport:
        return std::string(nothingToImportText);
    case GenesisResult::ImportRejected:
        return "'" + importFile + "' is not a world file";
    case GenesisResult::ImportStopped:
        return "stopped while reading '" + importFile + "'";
    case GenesisResult::Cancelled:
    case GenesisResult::TooFewCities:
    case GenesisResult::NoValidIndividuals:
        // Leaves the switch for the text after it, which these three results share.
        break;
    }
    return std::string(noValidIndividualsText);
}

// The world stops however the run ends.
class RunningWorld {
public:
    explicit RunningWorld(World& world) : world_(world) { world_.start(); }
    ~RunningWorld() { world_.stop(); }
    RunningWorld(const RunningWorld&) = delete;
    RunningWorld& operator=(const RunningWorld&) = delete;

private:
    World& world_;
};

} // namespace

Evolution::Evolution(World& world, Random& random, Statistics& statistics, int threads)
    : world_(world), random_(random), statistics_(statistics), workers_(threads) {}

GenesisReport Evolution::genesis(Setup& setup, const std::optional<std::string>& importFile,
                                 const SeedClock& clock, StartPlan* start) {
    GenesisReport report;
    std::time_t reading = 0;
    // Without RNDSEED the reading stays 0 and the report keeps fixedSeed.
    if (setup.testFlags(flag::RNDSEED)) {
        reading = clock();
        report.seed = clockSeed(reading);
    }
    if (importFile) {
        // The call below takes no file name, so the setup has to carry it beforehand.
        setup.setFileName(*importFile);
    }
    AcceptingDialogs dialogs;
    report.result = halvane::genesis(
        importFile ? GenesisMode::Import : GenesisMode::New, world_, setup, statistics_, random_,
        dialogs, [reading] { return reading; }, start);
    report.failure = failureText(report.result, importFile.value_or(""));
    if (report.created() && !world_.testFlags(flag::ROUTING | flag::PACKING)) {
        report.warning = nothingOptimisedText;
    }
    return report;
}

Figures Evolution::figures() const {
    return Figures(*world_.populations[0]);
}

void Evolution::generation() {
    runGeneration(world_, random_, statistics_, workers_);
}

void Evolution::runGenerations(const RunLimits& limits, const OnGeneration& onGeneration,
                               Clock::time_point start, StallWatch* stall) {
    limits.applyTo(world_);
    const RunningWorld running(world_);
    // limits.stall goes into this watch alone; a watch from the caller keeps its own settings.
    StallWatch own(limits.stall);
    generations(limits, onGeneration, start, stall != nullptr ? *stall : own);
}

void Evolution::runSlice(double seconds, const OnGeneration& onGeneration) {
    StallWatch none;
    // Only the time limit is set, and it counts from this call.
    generations(RunLimits{std::nullopt, std::nullopt, seconds}, onGeneration, Clock::now(), none);
}

void Evolution::generations(const RunLimits& limits, const OnGeneration& onGeneration,
                            Clock::time_point start, StallWatch& stall) {
    // Looks up bestPopulation at each call, since a generation may make another population the
    // best.
    const auto bestNow = [this] { return world_.populations[world_.bestPopulation]->best; };
    const auto elapsed = [start] {
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    // The answer is dropped: this call shows the watch the fitness and time before the first
    // generation.
    stall.stalled(bestNow(), elapsed());
    while (limits.another(world_)) {
        generation();
        // An empty callback never stops the run. A false answer returns before the watch sees this
        // generation's best.
        if (onGeneration && !onGeneration(figures())) {
            return;
        }
        const double seconds = elapsed();
        // Time is checked only after a whole generation, so a run can exceed its limit by part of
        // one: at 0.2 seconds each, a slice of 0.5 ends after the third, at 0.6. Once time is out,
        // the watch is not asked.
        if (limits.outOfTime(seconds) || stall.stalled(bestNow(), seconds)) {
            return;
        }
    }
}

} // namespace halvane
