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
    std::string import = {}; // --import FILE
    std::string setup = {};  // --setup FILE
};

// Everything a run writes: standard output with the CSV lines, the report and
// the status, then the best plan file.
std::string runOn(const char* threads, const Scenario& scenario, const test::TempDir& dir) {
    Args args{"--threads", threads, "--generations", scenario.generations,
              "--csv",     "-",     "--best",        dir.path("best.txt"),
              "--report"};
    if (!scenario.import.empty()) {
        args.insert(args.end(), {"--import", scenario.import});
    }
    if (!scenario.setup.empty()) {
        args.insert(args.end(), {"--setup", scenario.setup});
    }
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
        // The improvement steps that skip what a local optimum rules out, and
        // the packing benchmarks' scenarios.
        {"Or-opt with reversed runs and 2-opt on a TSPLIB tour",
         {"Trucks=1", "PACKING=0", "TWOOPT=1", "OrOpt=3", "EXTOROPT=1", "MaxIndividuals=60",
          "MatePoolSize=200", "Inversion=30", "Translocation=30", "PMX=0", "Order=0", "Cyclic=0"},
         "30",
         HALVANE_TSPLIB_DIR "/kroA100.tsp"},
        {"EAX children of one truck with 2-opt and Or-opt",
         {"Trucks=1", "PACKING=0", "TWOOPT=1", "OrOpt=3", "EAX=20", "MaxIndividuals=40"},
         "8",
         HALVANE_TSPLIB_DIR "/bier127.tsp"},
        {"EAX children of one truck with granular 3-opt on the changed cities",
         {"Trucks=1", "PACKING=0", "TWOOPT=1", "OrOpt=3", "EXTOROPT=1", "GRANULAR=1", "EAX=20",
          "Settled=1", "Diversity=5", "Focus=1", "ThreeOpt=1"},
         "8",
         HALVANE_TSPLIB_DIR "/bier127.tsp"},
        {"granular 3-opt on the closed routes of three trucks",
         {"Cities=90", "Trucks=3", "TWOOPT=1", "OrOpt=2", "GRANULAR=1", "CROSSOPT=1", "Focus=1",
          "ThreeOpt=1"},
         "10"},
        {"EAX children of a random world of 128 cities, no route passes",
         {"Cities=128", "EAX=30", "MaxIndividuals=60"},
         "20"},
        {"improvement of four trucks whose routes change one at a time",
         {"Cities=90", "Trucks=4", "TWOOPT=1", "OrOpt=2", "REALIGN=1", "TAP=20", "Swap=20"},
         "30"},
        {"improvement of two trucks under ALTPOP and GOLDCAGE",
         {"Cities=60", "Trucks=2", "TWOOPT=1", "OrOpt=3", "ALTPOP=1", "GOLDCAGE=1", "RET2DEP=0"},
         "30"},
        {"the heaviest, longer", {"Cities=128", "Trucks=4", "PACKING=1", "HeuristicPack=10"}, "12"},
        {"heuristic children of the best in three trucks, packing only",
         {"Cities=127", "Trucks=3", "ROUTING=0", "PACKING=1", "HeuristicPack=10", "SORTORDER=1",
          "TruckSize=500,300,300"},
         "10"},
        // The maximal-space packing of whole plans: one pool without routes,
        // each truck's own packs with them, under SUPPORT.
        {"maximal spaces, packing only",
         {"Cities=127", "Trucks=3", "ROUTING=0", "PACKING=1", "MAXSPACE=1", "HeuristicPack=10",
          "PACKMOVE=1", "TruckSize=500,300,300"},
         "4"},
        // A CVRPLIB fleet of 50 trucks: the moves between linked trucks.
        {"moves between the linked trucks of a fleet with loads by mass",
         {"PACKING=0", "TWOOPT=1", "OrOpt=1", "EXTOROPT=1", "REALIGN=1", "CROSSOPT=1", "GRANULAR=1",
          "Ruin=5"},
         "5",
         HALVANE_CVRPLIB_DIR "/X-n101-k25.vrp"},
        {"Split children of a CVRPLIB fleet started from a savings plan",
         {"PACKING=0", "OrOpt=1", "REALIGN=1", "CROSSOPT=1", "GRANULAR=1", "Split=20", "Savings=1"},
         "5",
         HALVANE_CVRPLIB_DIR "/X-n101-k25.vrp"},
        {"a CVRPLIB fleet with moves within the capacity and the settled members left alone",
         {"PACKING=0", "OrOpt=1", "REALIGN=1", "CROSSOPT=1", "GRANULAR=1", "Split=10", "Ruin=5",
          "Savings=1", "MassCheck=1", "Settled=1", "Diversity=5"},
         "5",
         HALVANE_CVRPLIB_DIR "/X-n101-k25.vrp"},
        {"maximal spaces, both halves under SUPPORT",
         {"Cities=80", "Trucks=4", "PACKING=1", "MAXSPACE=1", "SUPPORT=1", "HeuristicPack=6"},
         "6"},
        // The presets' fleets: children improved while the next ones are
        // made, and loadings found on one thread looked up on the others.
        {"a 3L-CVRP instance with every loading rule",
         {},
         "3",
         HALVANE_3LCVRP_DIR "/3l_cvrp09.txt",
         HALVANE_SETUPS_DIR "/3lcvrp.hvn"},
        {"X-n502-k39 with the CVRP preset",
         {},
         "2",
         HALVANE_CVRPLIB_DIR "/X-n502-k39.vrp",
         HALVANE_SETUPS_DIR "/cvrp.hvn"},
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
