/*
 * Exercises whole runs through HeadlessRun: genesis from a small setup, then generations through
 * runGenerations or runSlice, with a callback that sees the figures after each generation and can
 * end the run by answering false. The tests check which generations the callback saw, whether the
 * world is left running or stopped, and what genesis reports. runGenerations starts and stops the
 * world itself, while runSlice needs a world that the caller has started and leaves it running
 * unless StopAtGeneration ends it.
 */
#include "engine/evolution.h"
#include "engine/headless_run.h"
#include "params/setup.h"
#include "world/import.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace halvane {
namespace {

// PACKING is added to the flags a new Setup has, so a test that wants a world with nothing to
// optimise must clear ROUTING as well.
Setup smallSetup() {
    Setup setup;
    setup.setCities(20);
    setup.setTrucks(2);
    setup.setFlags(flag::PACKING);
    return setup;
}

// The generations the callback saw, by number.
struct Seen {
    // The callback keeps a pointer to this object, which must outlive the run. Generations
    // reported here start at 2, so a last of 0 never ends a run.
    Evolution::OnGeneration stoppingAt(int32_t last) {
        return [this, last](const Figures& figures) {
            generations.push_back(figures.generation);
            return figures.generation != last;
        };
    }
    std::vector<int32_t> generations;
};

TEST(EvolutionTest, RunGenerationsEndsAtTheFirstLimitAndLeavesTheWorldStopped) {
    struct Case {
        const char* why;
        RunLimits limits;
        int32_t callbackStopsAt; // 0: never
        std::vector<int32_t> seen;
    };
    // Genesis counts as generation 1, so a limit of 5 shows 2 to 5. A target met at the start runs
    // nothing, whereas a third limit of 0.0 still lets one generation run to its end.
    const Case cases[] = {
        {"genesis made generation 1", {5, std::nullopt, std::nullopt}, 0, {2, 3, 4, 5}},
        {"a false answer ends the run", {8, std::nullopt, std::nullopt}, 3, {2, 3}},
        {"genesis's best already meets the target", {8, 1e12, std::nullopt}, 0, {}},
        {"the generation in progress finishes", {8, std::nullopt, 0.0}, 0, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        HeadlessRun run;
        auto setup = smallSetup();
        ASSERT_TRUE(run.genesis(setup).created());
        Seen seen;
        run.runGenerations(c.limits, seen.stoppingAt(c.callbackStopsAt));
        EXPECT_EQ(seen.generations, c.seen);
        // If the callback saw nothing, the figures are still those of genesis.
        EXPECT_EQ(run.figures().generation, c.seen.empty() ? 1 : c.seen.back());
        EXPECT_EQ(run.world().running, 0);
    }
}

TEST(EvolutionTest, ACallbackThatThrowsStillStopsTheWorld) {
    HeadlessRun run;
    auto setup = smallSetup();
    ASSERT_TRUE(run.genesis(setup).created());
    EXPECT_THROW(run.runGenerations(RunLimits{10, std::nullopt, std::nullopt},
                                    [](const Figures&) -> bool { throw std::runtime_error("x"); }),
                 std::runtime_error);
    EXPECT_EQ(run.world().running, 0);
    // The callback comes after its generation is complete, so the figures already stand at 2 when
    // it throws.
    EXPECT_EQ(run.figures().generation, 2);
}

TEST(EvolutionTest, ASliceRunsOnlyARunningWorldAndNeitherStartsNorStopsIt) {
    HeadlessRun run;
    auto setup = smallSetup();
    setup.setStopAtGeneration(4);
    ASSERT_TRUE(run.genesis(setup).created());
    Seen seen;
    run.runSlice(60.0, seen.stoppingAt(0));
    EXPECT_TRUE(seen.generations.empty()) << "stopped worlds run nothing";

    run.world().start();
    run.runSlice(60.0, seen.stoppingAt(2));
    // The false answer at 2 ends only the slice: running stays set, and the next slice goes on at
    // 3.
    EXPECT_EQ(seen.generations, (std::vector<int32_t>{2}));
    EXPECT_NE(run.world().running, 0);
    // The same Seen goes on collecting, so the list holds both slices; StopAtGeneration 4 ends
    // this one long before its 60.0 is used up.
    run.runSlice(60.0, seen.stoppingAt(0));
    EXPECT_EQ(seen.generations, (std::vector<int32_t>{2, 3, 4})) << "until StopAtGeneration";
    EXPECT_EQ(run.world().running, 0);
}

TEST(EvolutionTest, TheFiguresDoNotDependOnTheThreadCount) {
    // Gives the genesis figures and those of generations 2 to 12 as text, so that one differing
    // digit in a written field fails the comparison. EXPECT is used because ASSERT cannot stand in
    // a function that returns a value.
    const auto csv = [](int threads) {
        HeadlessRun run(threads);
        auto setup = smallSetup();
        setup.setHeuristicPack(4);
        EXPECT_TRUE(run.genesis(setup).created());
        std::string lines = run.figures().csvFields() + "\n";
        run.runGenerations(RunLimits{12, std::nullopt, std::nullopt}, [&](const Figures& f) {
            lines += f.csvFields() + "\n";
            return true;
        });
        return lines;
    };
    const std::string one = csv(1);
    EXPECT_EQ(csv(3), one);
    EXPECT_EQ(csv(8), one);
}

TEST(EvolutionTest, GenesisReportsItsResultWhyNothingWasMadeAndWhatItWarnsOf) {
    struct Case {
        const char* why;
        int16_t cities;
        uint32_t clearedFlags;
        std::optional<std::string> importFile;
        GenesisResult result;
        std::string failure;
        std::string warning;
    };
    // Four trucks need 1 + 4 * 2 = 9 cities, so 5 are refused. With both halves clear, a random
    // world is created with a warning, but an import is refused.
    const Case cases[] = {
        {"a world to optimise", 20, 0, std::nullopt, GenesisResult::Created, "", ""},
        {"a world nothing optimises", 20, flag::ROUTING | flag::PACKING, std::nullopt,
         GenesisResult::Created, "", std::string(nothingOptimisedText)},
        {"too few cities for four trucks", 5, 0, std::nullopt, GenesisResult::TooFewCities,
         std::string(noValidIndividualsText), ""},
        {"an import without anything to optimise", 20, flag::ROUTING | flag::PACKING, "none.tsp",
         GenesisResult::NothingToImport, std::string(nothingToImportText), ""},
        {"an import that cannot be opened", 20, 0, "/nonexistent/none.tsp",
         GenesisResult::ImportRejected, "'/nonexistent/none.tsp' is not a world file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        HeadlessRun run;
        auto setup = smallSetup();
        setup.setTrucks(4);
        setup.setCities(c.cities);
        setup.clearFlags(c.clearedFlags);
        const GenesisReport report = run.genesis(setup, c.importFile);
        EXPECT_EQ(report.result, c.result);
        EXPECT_EQ(report.failure, c.failure);
        EXPECT_EQ(report.warning, c.warning);
    }
}

// The seed reported is the one genesis took from a single reading of the
// clock; without RNDSEED the clock is not read.
TEST(EvolutionTest, GenesisReadsTheClockOnceAndOnlyWithRndseed) {
    for (const bool rndseed : {false, true}) {
        SCOPED_TRACE(rndseed);
        HeadlessRun run;
        auto setup = smallSetup();
        if (rndseed) {
            setup.setFlags(flag::RNDSEED);
        }
        int readings = 0;
        std::time_t now = 70000;
        const GenesisReport report = run.genesis(setup, std::nullopt, [&] {
            ++readings;
            // The clock moves on with each reading, so a seed taken from a second one would come
            // from 70001 instead of 70000.
            return now++;
        });
        EXPECT_EQ(readings, rndseed ? 1 : 0);
        EXPECT_EQ(report.seed, rndseed ? clockSeed(70000) : fixedSeed);
    }
}

} // namespace
} // namespace halvane
