/*
 * Runs one seeded case twice, once straight through and once broken off and carried on from a
 * checkpoint, and collects the differences as texts. The uninterrupted run supplies the expected
 * figures, best plan and final state. The lines of the stopped and the resumed run are joined and
 * must match its lines. Comparing checkpoint bytes requires that nothing depending on the thread
 * count gets into them.
 */
#include "soak/resume_case.h"

#include "engine/checkpoint.h"
#include "engine/headless_run.h"
#include "engine/population.h"
#include "reports/best_plan.h"
#include "soak/soak_case.h"

namespace halvane::soak {

namespace {

constexpr std::string_view build = "resume soak";

// Everything is drawn from the seed, so two calls with the same arguments set up the same case.
// Loads are given only once genesis has created a world; false means there is no population to
// run.
bool startCase(HeadlessRun& run, uint16_t seed, int16_t maxCities) {
    Setup setup = drawSetup(seed, maxCities);
    return run.genesis(setup).created() &&
           giveLoads(run.world(), setup, run.random(), run.statistics(), drawMasses(seed),
                     drawPacks(seed));
}

// The CSV fields of every generation run up to `generations`.
std::vector<std::string> runUpTo(HeadlessRun& run, int generations,
                                 const std::function<void()>& generationEnded) {
    // The limit counts from the start of the case, not from the call: stopped at 4 of 6, the
    // resumed run is again given 6 and adds the lines of generations 5 and 6.
    std::vector<std::string> lines;
    run.runGenerations(RunLimits{generations, std::nullopt, std::nullopt},
                       [&](const Figures& figures) {
                           lines.push_back(figures.csvFields());
                           if (generationEnded) {
                               generationEnded();
                           }
                           return true;
                       });
    return lines;
}

// An empty run record each time, so that two states differ only by what the runs themselves hold.
std::string stateOf(const HeadlessRun& run) {
    return checkpointBytes(build, run, RunRecord{});
}

std::string bestOf(const World& world) {
    return bestPlanText(world.populations[world.bestPopulation]->individual(0));
}

} // namespace

ResumeOutcome checkResume(uint16_t seed, int16_t maxCities, int generations,
                          const std::function<void()>& generationEnded) {
    ResumeOutcome outcome;
    HeadlessRun whole(1);
    if (!startCase(whole, seed, maxCities)) {
        outcome.skipped = true;
        return outcome;
    }
    const std::vector<std::string> wholeLines = runUpTo(whole, generations, generationEnded);
    // Lies between 1 and generations - 1, so both parts have something to run; `generations` must
    // be at least 2, or the modulus is zero. Seed 1 with 6 generations gives 7919 % 5 = 4, hence a
    // stop at 5.
    outcome.stoppedAt =
        1 + static_cast<int>((seed * 7919u) % static_cast<unsigned>(generations - 1));

    HeadlessRun stopped(1);
    startCase(stopped, seed, maxCities);
    std::vector<std::string> lines = runUpTo(stopped, outcome.stoppedAt, generationEnded);
    const std::string checkpoint = stateOf(stopped);

    HeadlessRun resumed(4);
    RunRecord record;
    std::string writtenBy;
    if (readCheckpoint(checkpoint, build, resumed, record, writtenBy) != CheckpointResult::Read) {
        outcome.faults.push_back("the checkpoint does not read");
        return outcome;
    }
    // Checked before the run goes on, which tells a state lost in reading from one that drifts
    // apart later.
    if (stateOf(resumed) != checkpoint) {
        outcome.faults.push_back("the checkpoint reads back as another state");
    }
    const std::vector<std::string> rest = runUpTo(resumed, generations, generationEnded);
    lines.insert(lines.end(), rest.begin(), rest.end());
    // Goes to the longer list, so a run that ended early shows up as "(none)". The first
    // difference ends the search, since later ones would mostly follow from it.
    for (std::size_t i = 0; i < std::max(lines.size(), wholeLines.size()); ++i) {
        const std::string got = i < lines.size() ? lines[i] : "(none)";
        const std::string want = i < wholeLines.size() ? wholeLines[i] : "(none)";
        if (got != want) {
            outcome.faults.push_back("generation " + std::to_string(i + 1) + ": " + got +
                                     " instead of " + want);
            break;
        }
    }
    if (bestOf(resumed.world()) != bestOf(whole.world())) {
        outcome.faults.push_back("another best plan at the end");
    }
    // Catches differences that neither the figures nor the best plan show.
    if (stateOf(resumed) != stateOf(whole)) {
        outcome.faults.push_back("another state at the end");
    }
    return outcome;
}

} // namespace halvane::soak
