/*
 * Runs the batch program through batch() with --start and checks its status, its report and its
 * error text. The suites share a fixture that writes two small worlds, a TSP grid and a CVRP
 * instance, into a temporary directory. One suite has a first run write a plan in some format,
 * then feeds that file to a second run on the same world and compares the fitness. Another feeds
 * in plans that clash with their world and expects one line of refusal. The parameter lists name
 * the worlds as GRID and SIX, and the tests swap in the real paths before calling batch().
 */
#include "batch/batch_run.h"
#include "support/batch_call.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvane {
namespace {

using test::after;
using test::Args;
using test::batch;
using test::Outcome;

// The first list comes in by value, so the append works on a copy and a caller's named list keeps
// its content.
Args joined(Args args, const Args& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Nodes count from 1 here while the JSON plans below count cities from 0, so node 1 in the centre
// is city 0 and node 8 is city 7.
const char* const grid = "NAME: grid\nTYPE: TSP\nDIMENSION: 8\nEDGE_WEIGHT_TYPE: EUC_2D\n"
                         "NODE_COORD_SECTION\n1 50 50\n2 0 0\n3 50 0\n4 100 0\n5 100 50\n"
                         "6 100 100\n7 50 100\n8 0 100\nEOF\n";

// A depot and six customers of demand 4 around it: trucks of capacity 8
// need three between them.
const char* const six = "NAME: six\nTYPE: CVRP\nDIMENSION: 7\nEDGE_WEIGHT_TYPE: EUC_2D\n"
                        "CAPACITY: 8\nNODE_COORD_SECTION\n1 50 50\n2 0 0\n3 50 0\n4 100 0\n"
                        "5 100 100\n6 50 100\n7 0 100\nDEMAND_SECTION\n1 0\n2 4\n3 4\n4 4\n"
                        "5 4\n6 4\n7 4\nDEPOT_SECTION\n1\n-1\nEOF\n";

class BatchStartTest : public testing::Test {
protected:
    // Has to stay ahead of the two paths: they are initialised by dir.write(), and members are
    // initialised in the order they are declared.
    test::TempDir dir;
    const std::string gridWorld = dir.write("grid.tsp", grid);
    const std::string sixWorld = dir.write("six.vrp", six);
};

// Genesis's line holds the optimum: the optimal tour is a member of the
// first population, measured as the optimum, and the run cannot better it.
TEST_F(BatchStartTest, TheOptimalTourStartsTheRunAtTheOptimum) {
    const Outcome run = batch({"--set", "Trucks=1", "--import", HALVANE_TSPLIB_DIR "/ulysses16.tsp",
                               "--start", HALVANE_TSPLIB_DIR "/ulysses16.opt.tour", "--generations",
                               "3", "--csv", "-", "--report"});
    ASSERT_EQ(run.status, exitRun) << run.err;
    const std::vector<std::string> lines = test::lines(run.out);
    // Ends the test when the output is short, since lines[3] would then index past the end.
    // Genesis's line is the fourth, after three others.
    ASSERT_GE(lines.size(), 4U);
    // Seven characters take in the comma after the number, so a best of 68590 would not pass for
    // 6859.
    EXPECT_EQ(lines[3].substr(0, 7), "1,6859,"); // ulysses16's optimum
    EXPECT_EQ(after(run.out, "\nFitness: "), "6859.0000");
    EXPECT_EQ(after(run.out, "\nStart plan: "), "6859, best 6859, 0 lower (0.00%)");
}

// Trucks the plan does not list serve no city, also without a fleet: the
// evolution makes such plans too.
TEST_F(BatchStartTest, TrucksThePlanLacksStayEmpty) {
    const Outcome run =
        batch({"--set", "Trucks=3", "--import", HALVANE_TSPLIB_DIR "/ulysses16.tsp", "--start",
               HALVANE_TSPLIB_DIR "/ulysses16.opt.tour", "--generations", "1", "--report"});
    ASSERT_EQ(run.status, exitRun) << run.err;
    EXPECT_EQ(after(run.out, "Start plan: "), "6859, best 6859, 0 lower (0.00%)");
    // One search covers both lines, so truck 3 must follow straight after truck 2; the tour's
    // whole length is on truck 1.
    EXPECT_NE(run.out.find("Truck: 2 Length: 0.0000\nTruck: 3 Length: 0.0000\n"), std::string::npos)
        << run.out;
}

// One plan format with a world it can describe. The world may hold GRID or SIX in place of a path,
// because the parameters are built before a fixture has written its files.
struct Format {
    const char* name;
    Args world;
    const char* writer; // the option that writes the plan file
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Format. It makes a failure show the case's name instead of raw bytes.
void PrintTo(const Format& f, std::ostream* os) {
    *os << f.name;
}

class BatchStartFormat : public BatchStartTest, public testing::WithParamInterface<Format> {
protected:
    Args worldArgs() const {
        Args args;
        for (const std::string& a : GetParam().world) {
            args.push_back(a == "GRID" ? gridWorld : a == "SIX" ? sixWorld : a);
        }
        return args;
    }
};

// A plan a run wrote starts the next run on the same world at the fitness
// the first run ended with, and is the best of genesis's members.
TEST_P(BatchStartFormat, APlanStartsAtTheFitnessItsRunEndedWith) {
    const std::string file = dir.path("plan");
    const Outcome first =
        batch(joined(worldArgs(), {"--generations", "25", GetParam().writer, file}));
    // An assertion, because the second run needs the plan file that a finished first run leaves.
    ASSERT_EQ(first.status, exitRun) << first.err;
    const std::string best =
        after(first.out, "\nBest: ").substr(0, after(first.out, "\nBest: ").find(' '));
    // An empty text would reduce the prefix check below to a lone comma, and std::stoll would
    // throw on it.
    ASSERT_NE(best, "");

    // Held to one generation, since a longer run could improve on the plan and end below the first
    // run's fitness.
    const Outcome started = batch(
        joined(worldArgs(), {"--start", file, "--generations", "1", "--csv", dir.path("run.csv")}));
    ASSERT_EQ(started.status, exitRun) << started.err;
    // The comma is compared too: with a best of 6859 the five characters must be "6859,", which
    // 68590 fails.
    EXPECT_EQ(after(started.out, "Start plan: ").substr(0, best.size() + 1), best + ",");
    EXPECT_EQ(test::lastBest(dir.read("run.csv")), std::stoll(best));
}

// The lambda turns each format's name into the test's suffix, so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    BatchStartTest, BatchStartFormat,
    testing::Values(Format{"Tour", {"--set", "Trucks=1", "--import", "GRID"}, "--tour"},
                    Format{"Solution", {"--set", "Trucks=3", "--import", "SIX"}, "--solution"},
                    Format{"RoutesAndMasses", {"--set", "Trucks=3", "--import", "SIX"}, "--plan"},
                    Format{"RoutesAndLoads",
                           {"--set", "Cities=10", "--set", "Trucks=2", "--set", "PACKING=1"},
                           "--plan"},
                    Format{"LoadsAlone",
                           {"--set", "Cities=12", "--set", "Trucks=2", "--set", "ROUTING=0",
                            "--set", "PACKING=1"},
                           "--plan"},
                    Format{"ThreeDimensionalLoading",
                           {"--setup", HALVANE_SETUPS_DIR "/3lcvrp.hvn", "--import",
                            HALVANE_3LCVRP_DIR "/3l_cvrp01.txt"},
                           "--plan"}),
    [](const testing::TestParamInfo<Format>& info) { return info.param.name; });

struct Misfit {
    const char* name;
    Args world;
    const char* plan;
    const char* reason;
};

void PrintTo(const Misfit& m, std::ostream* os) {
    *os << m.name;
}

class BatchStartMisfit : public BatchStartTest, public testing::WithParamInterface<Misfit> {};

// A plan that does not fit the world is refused before the run, with the
// reason; nothing is written.
TEST_P(BatchStartMisfit, IsRefusedWithItsReason) {
    Args args;
    for (const std::string& a : GetParam().world) {
        args.push_back(a == "GRID" ? gridWorld : a == "SIX" ? sixWorld : a);
    }
    const std::string file = dir.write("start", GetParam().plan);
    // The report and the best file are asked for so that their absence afterwards shows that no
    // run took place.
    const Outcome o = batch(joined(
        args, {"--start", file, "--generations", "2", "--report", "--best", dir.path("best")}));
    EXPECT_EQ(o.status, exitUsage);
    // The reason, and nothing after it but the pack's own size where it names one.
    const std::string message = "halvane-batch: --start: " + file + GetParam().reason;
    // Compares a prefix, because the reason of PackOfAnotherSize stops just before the pack's own
    // size.
    EXPECT_TRUE(o.err.starts_with(message)) << o.err;
    // The first newline must be the last character, which holds the message to one line. An empty
    // text would satisfy this as well, so the prefix check above is needed beside it.
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
    EXPECT_EQ(o.out.find("Fitness"), std::string::npos) << o.out;
    EXPECT_EQ(dir.read("best"), "");
}

const Args gridOne{"--set", "Trucks=1", "--import", "GRID"};
const Args gridTwo{"--set", "Trucks=2", "--import", "GRID"};
const Args sixThree{"--set", "Trucks=3", "--import", "SIX"};
// Cities are 0 to 5 here, and pack 2 belongs to city 2, which the pack cases rely on.
const Args packed{"--set", "Cities=6", "--set", "Trucks=1", "--set", "PACKING=1"};

INSTANTIATE_TEST_SUITE_P(
    BatchStartTest, BatchStartMisfit,
    testing::Values(
        Misfit{"TourOfAnotherWorld", gridOne,
               "TYPE : TOUR\nDIMENSION : 9\nTOUR_SECTION\n1 2 3 4 5 6 7 8 9 -1\n",
               ", line 2: the tour is for DIMENSION 9, the world has 8 cities"},
        Misfit{"UnknownCustomer", sixThree, "Route #1: 1 2\nRoute #2: 3 4 7\n",
               ", line 2: expected a customer from 1 to 6, found '7'"},
        Misfit{"RepeatedCustomer", sixThree, "Route #1: 1 2\nRoute #2: 3 2\n",
               ", line 2: customer 2 is on route 1 already"},
        Misfit{"MoreRoutesThanTrucks",
               {"--set", "Fleet=2", "--import", "SIX"},
               "Route #1: 1 2\nRoute #2: 3 4\nRoute #3: 5 6\n",
               ": the plan has 3 trucks, the world's plans 2"},
        Misfit{"CustomerOnNoRoute", sixThree, "Route #1: 1 2\nRoute #2: 3 4\nRoute #3: 5\n",
               ": city 6 is on no truck"},
        Misfit{"CityOnTwoTrucks", gridTwo,
               "{\"trucks\":[{\"route\":[0,1,2,3,4],\"loaded\":[],\"left\":[]},"
               "{\"route\":[0,4,5,6,7],\"loaded\":[],\"left\":[]}]}",
               ": city 4 is on truck 1 and on truck 2"},
        Misfit{"CityTwiceOnARoute", gridOne,
               "{\"trucks\":[{\"route\":[0,1,2,3,2],\"loaded\":[],\"left\":[]}]}",
               ": truck 1: city 2 is twice on its route"},
        Misfit{"CityBeyondTheWorld", gridOne,
               "{\"trucks\":[{\"route\":[0,1,2,8],\"loaded\":[],\"left\":[]}]}",
               ": truck 1: expected a city from 0 to 7 in 'route', found 8"},
        Misfit{"PackOfAnotherCity", packed,
               "{\"trucks\":[{\"route\":[0,1,2,3,4,5],\"loaded\":[{\"pack\":2,\"city\":3,"
               "\"position\":[0,0,0],\"size\":[1,1,1]}],\"left\":[]}]}",
               ": truck 1: pack 2 goes to city 2, not 3"},
        Misfit{"TruckOfAnotherSize", packed,
               "{\"trucks\":[{\"size\":[10,20,30],\"route\":[0,1,2,3,4,5],\"loaded\":[],"
               "\"left\":[]}]}",
               ": truck 1 is 10x20x30, the world's trucks are 500x300x300"},
        Misfit{"PackOfAnotherSize", packed,
               "{\"trucks\":[{\"route\":[0,1,2,3,4,5],\"loaded\":[{\"pack\":2,\"city\":2,"
               "\"position\":[0,0,0],\"size\":[1,1,1]}],\"left\":[]}]}",
               ": truck 1: pack 2 is loaded as 1x1x1, not as a turn of its "},
        Misfit{
            "NoRoutesInTheWorld",
            {"--set", "Cities=8", "--set", "Trucks=1", "--set", "ROUTING=0", "--set", "PACKING=1"},
            "Route #1: 1 2 3 4 5 6 7\n",
            ": ROUTING is clear, so the world's plans have no routes to take the plan's"},
        Misfit{"NothingToTake",
               {"--set", "Cities=8", "--set", "Trucks=1", "--set", "ROUTING=0"},
               "{\"trucks\":[{\"route\":[],\"loaded\":[],\"left\":[]}]}",
               ": ROUTING and PACKING are both clear, so the world's plans take nothing of a plan"},
        Misfit{"BrokenJson", gridOne, "{\"trucks\":[", ": not a JSON document"},
        Misfit{"JsonWithoutTrucks", gridOne, "{\"fitness\":12}",
               ": expected 'trucks', a list of at least one truck"},
        Misfit{"NoPlanAtAll", gridOne, "1 2 3 4 5 6 7 8\n",
               ": not a loading plan (JSON), a TSPLIB tour or a CVRPLIB solution"}),
    [](const testing::TestParamInfo<Misfit>& info) { return info.param.name; });

TEST_F(BatchStartTest, AMissingPlanFileIsAUsageError) {
    const Outcome o =
        batch({"--import", gridWorld, "--start", dir.path("absent.tour"), "--generations", "2"});
    EXPECT_EQ(o.status, exitUsage);
    // The whole text is compared, since nothing in this message varies beyond the path.
    EXPECT_EQ(o.err, "halvane-batch: --start: cannot read '" + dir.path("absent.tour") + "'\n");
    EXPECT_EQ(o.out, "");
}

} // namespace
} // namespace halvane
