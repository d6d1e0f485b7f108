#include "batch/batch_run.h"
#include "support/batch_call.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

namespace halvane {
namespace {

using test::Args;
using test::lines;
using test::Outcome;

// A run that must write nothing to standard error.
Outcome batch(const Args& args, const SeedClock& clock = systemTime) {
    Outcome o = test::batch(args, clock);
    EXPECT_EQ(o.err, "");
    return o;
}

// Enough of a run that the second generator (parent selection) matters too.
const Args run{"--set",         "Cities=40", "--set", "Trucks=2", "--set",   "TWOOPT=1",
               "--generations", "25",        "--csv", "-",        "--report"};

Args with(Args args, const Args& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

class BatchSeedTest : public testing::TestWithParam<uint32_t> {};

// --seed N is RNDSEED with the clock reading N, down to the last byte; 65537
// seeds the primary generator as 1 does and the second one differently.
TEST_P(BatchSeedTest, SeedIsRndseedWithTheClockAtN) {
    const uint32_t n = GetParam();
    const Outcome clocked =
        batch(with(run, {"--set", "RNDSEED=1"}), [n] { return static_cast<std::time_t>(n); });
    const Outcome seeded = batch(with(run, {"--seed", std::to_string(n)}));
    ASSERT_EQ(clocked.status, exitRun);
    EXPECT_EQ(seeded.out, clocked.out);
    EXPECT_NE(seeded.out.find("\nSeed: " + std::to_string(n) + "\n"), std::string::npos)
        << seeded.out;
    EXPECT_EQ(batch(with(run, {"--seed", std::to_string(n)})).out, seeded.out) << "repeatable";
}

INSTANTIATE_TEST_SUITE_P(Batch, BatchSeedTest,
                         testing::Values(2u, 65537u, 1766400000u, 4294967295u));

TEST(BatchSeed, DifferentSeedsGiveDifferentRuns) {
    const std::string first = batch(with(run, {"--seed", "2"})).out;
    EXPECT_NE(batch(with(run, {"--seed", "3"})).out, first);
    EXPECT_NE(batch(with(run, {"--seed", "65538"})).out, first) << "the second generator counts";
}

// Without RNDSEED the generators start as from a reading of 1, and the output
// has no seed line.
TEST(BatchSeed, NoSeedIsSeedOneWithoutTheSeedLine) {
    const std::string plain = batch(run).out;
    EXPECT_EQ(plain.find("Seed:"), std::string::npos);
    std::string seeded = batch(with(run, {"--seed", "1"})).out;
    const std::size_t line = seeded.find("Seed: 1\n");
    ASSERT_NE(line, std::string::npos);
    EXPECT_EQ(seeded.erase(line, 8), plain);
}

TEST(BatchTrace, TraceIsTheCsvPlusTimeAndSeed) {
    test::TempDir dir;
    const Outcome o = batch(with(run, {"--seed", "77", "--trace", dir.path("trace.csv")}));
    ASSERT_EQ(o.status, exitRun);
    std::vector<std::string> csv = lines(o.out);
    csv.resize(26); // the header and the 25 steps, genesis first
    const std::vector<std::string> trace = lines(dir.read("trace.csv"));
    ASSERT_EQ(trace.size(), csv.size());
    EXPECT_EQ(trace[0], csv[0] + ",milliseconds,seed");
    long previous = 0;
    for (std::size_t i = 1; i < trace.size(); ++i) {
        ASSERT_EQ(trace[i].rfind(csv[i] + ",", 0), 0u) << trace[i];
        ASSERT_TRUE(trace[i].ends_with(",77")) << trace[i];
        const std::string ms =
            trace[i].substr(csv[i].size() + 1, trace[i].size() - csv[i].size() - 4);
        EXPECT_GE(std::stol(ms), previous) << trace[i];
        previous = std::stol(ms);
    }
    // Without RNDSEED the trace names the fixed seed.
    ASSERT_EQ(batch(with(run, {"--trace", dir.path("trace.csv")})).status, exitRun);
    EXPECT_TRUE(lines(dir.read("trace.csv")).back().ends_with(",1"));
}

int bestOf(const std::string& csvLine) {
    return std::stoi(csvLine.substr(csvLine.find(',') + 1));
}

// The run ends with the first generation whose best is at most the target.
TEST(BatchTarget, StopsAtTheFirstGenerationAtTarget) {
    const std::vector<std::string> full = lines(batch(run).out);
    const int target = bestOf(full[15]);
    std::size_t first = 1;
    while (bestOf(full[first]) > target) {
        ++first;
    }
    for (const std::string& f : {std::to_string(target), std::to_string(target) + ".5"}) {
        const std::vector<std::string> stopped = lines(batch(with(run, {"--target", f})).out);
        ASSERT_GT(stopped.size(), first);
        EXPECT_EQ(std::vector(stopped.begin(), stopped.begin() + first + 1),
                  std::vector(full.begin(), full.begin() + first + 1));
        EXPECT_EQ(stopped[first + 1].rfind("Truck: ", 0), 0u) << "then the report";
    }
    // Genesis already at the target: no generation runs.
    const std::vector<std::string> none = lines(batch(with(run, {"--target", "1e9"})).out);
    EXPECT_EQ(none[1].rfind("1,", 0), 0u);
    EXPECT_EQ(none[2].rfind("Truck: ", 0), 0u);
}

} // namespace
} // namespace halvane
