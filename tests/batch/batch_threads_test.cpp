#include "batch/batch_run.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace halvane {
namespace {

using Args = std::vector<std::string>;

struct Scenario {
    const char* why;
    Args settings; // --set KEY=VALUE
    const char* generations;
};

// Everything a run writes: standard output with the CSV lines, the report and
// the status, then the best plan file.
std::string runOn(const char* threads, const Scenario& scenario, const test::TempDir& dir) {
    Args args{"--threads", threads, "--generations", scenario.generations,
              "--csv",     "-",     "--best",        dir.path("best.txt"),
              "--report"};
    for (const std::string& setting : scenario.settings) {
        args.insert(args.end(), {"--set", setting});
    }
    std::ostringstream out;
    std::ostringstream err;
    const int status = runBatch(args, out, err, false);
    EXPECT_EQ(status, exitRun) << scenario.why << ": " << err.str();
    return out.str() + "\n--- best.txt\n" + dir.read("best.txt");
}

TEST(BatchThreads, EveryThreadCountWritesTheSameBytes) {
    const Scenario scenarios[] = {
        // The scenarios of the generation benchmarks.
        {"defaults", {}, "40"},
        {"route improvement of every member", {"Cities=128", "TWOOPT=1", "OrOpt=3"}, "3"},
        {"heuristic children, packing only",
         {"Cities=128", "ROUTING=0", "PACKING=1", "HeuristicPack=10"},
         "3"},
        {"both halves, four trucks", {"Cities=128", "Trucks=4", "PACKING=1"}, "8"},
        {"the heaviest: heuristic children of four trucks",
         {"Cities=128", "Trucks=4", "PACKING=1", "HeuristicPack=10", "MaxIndividuals=128"},
         "3"},
        // The two other ways the heuristic is applied: in place on the members
        // its chance hits, and to one copy of the best.
        {"heuristic packing in place",
         {"Cities=40", "Trucks=2", "PACKING=1", "DESTRMUT=1", "HeuristicPack=16384"},
         "6"},
        {"one heuristic child of the best, offspring apart",
         {"Cities=40", "PACKING=1", "SORTORDER=1", "ALTPOP=1", "HeuristicPack=3"},
         "6"},
    };
    test::TempDir dir;
    for (const Scenario& scenario : scenarios) {
        const std::string alone = runOn("1", scenario, dir);
        EXPECT_EQ(runOn("2", scenario, dir), alone) << scenario.why;
        EXPECT_EQ(runOn("8", scenario, dir), alone) << scenario.why;
    }
}

} // namespace
} // namespace halvane
