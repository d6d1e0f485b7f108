/*
 * Runs halvane-batch's entry function in process on a small CVRP world and checks the file that
 * --solution writes. One test feeds the written routes back through --route, so that the program's
 * own measurement confirms the stated cost. The others cover a fleet that is too small, option
 * combinations that are refused, and a world file that fails to import.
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
using test::batch;
using test::Outcome;

// A depot and six customers of demand 4 around it: trucks of capacity 8
// need three between them.
const char* const six = "NAME: six\nTYPE: CVRP\nDIMENSION: 7\nEDGE_WEIGHT_TYPE: EUC_2D\n"
                        "CAPACITY: 8\nNODE_COORD_SECTION\n1 50 50\n2 0 0\n3 50 0\n4 100 0\n"
                        "5 100 100\n6 50 100\n7 0 100\nDEMAND_SECTION\n1 0\n2 4\n3 4\n4 4\n"
                        "5 4\n6 4\n7 4\nDEPOT_SECTION\n1\n-1\nEOF\n";

// GoogleTest builds a new fixture for each test, so each starts with a folder that holds only
// six.vrp.
class BatchSolutionTest : public testing::Test {
protected:
    test::TempDir dir;
    // Must stay declared after dir: members are initialized in declaration order, and this one
    // writes into the folder.
    const std::string world = dir.write("six.vrp", six);
};

TEST_F(BatchSolutionTest, TheWrittenSolutionMeasuresItsCost) {
    const std::string solution = dir.path("best.sol");
    const Outcome run = batch(
        {"--import", world, "--set", "Trucks=3", "--generations", "20", "--solution", solution});
    ASSERT_EQ(run.status, exitRun) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string cost = after(dir.read("best.sol"), "Cost ");
    ASSERT_NE(cost, "");

    // Genesis counts as generation 1, so this limit leaves no later generation that could improve
    // on the routes read back.
    const Outcome measured =
        batch({"--import", world, "--set", "Trucks=3", "--route", solution, "--generations", "1"});
    ASSERT_EQ(measured.status, exitRun) << measured.err;
    // The file gives the cost as a whole number and the report prints six decimals, hence the
    // suffix.
    EXPECT_EQ(after(measured.out, "\nRoute Length: "), cost + ".000000");
}

TEST_F(BatchSolutionTest, TooFewTrucksAreNamedAndThePlanStillWritten) {
    const Outcome run = batch({"--import", world, "--set", "Fleet=2", "--generations", "5",
                               "--solution", dir.path("best.sol")});
    EXPECT_EQ(run.status, exitRun);
    // Six demands of 4 make 24, and 24 / 8 = 3 trucks. The shortage is only a warning: the status
    // remains that of a completed run.
    EXPECT_EQ(run.err, "halvane-batch: 2 trucks of capacity 8 cannot carry the demand of 24 (at "
                       "least 3 are needed): the best plan leaves cities behind\n");
    EXPECT_TRUE(dir.read("best.sol").starts_with("Route #1: "));
}

TEST_F(BatchSolutionTest, WhatCannotBeASolutionIsRefusedBeforeGenesis) {
    const std::string sol = dir.path("best.sol");
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--set", "RET2DEP=0", "--solution", sol},
         "--solution: RET2DEP is clear, so the routes are not closed as a CVRPLIB solution's "
         "are"},
        {{"--set", "ROUTING=0", "--set", "PACKING=1", "--solution", sol},
         "--solution: ROUTING is clear, so the plan has no routes"},
        {{"--tour", sol, "--solution", dir.path("./best.sol")},
         "--tour '" + sol + "' and --solution '" + dir.path("./best.sol") + "' are the same file"},
        {{"--solution", dir.path("missing/best.sol")},
         "--solution: cannot write '" + dir.path("missing/best.sol") + "'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        std::vector<std::string> args{"--import", world, "--generations", "2"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome o = batch(args);
        EXPECT_EQ(o.status, exitUsage);
        EXPECT_EQ(o.err, "halvane-batch: " + c.err + "\n");
        EXPECT_EQ(o.out, "");
    }
    // The exact listing also proves that no refused call left an output or temporary file behind.
    EXPECT_EQ(dir.names(), std::vector<std::string>{"six.vrp"});
}

// A file the import cannot take ends the program with its message before any run.
TEST_F(BatchSolutionTest, ABadCvrpFileIsAUsageError) {
    // The 12 characters replaced are the whole capacity line with its newline, so the line count
    // stays the same.
    const std::string bad =
        dir.write("bad.vrp", std::string(six).replace(std::string(six).find("CAPACITY: 8\n"), 12,
                                                      "CAPACITY: 3\n"));
    const Outcome o = batch({"--import", bad, "--generations", "2"});
    EXPECT_EQ(o.status, exitUsage);
    EXPECT_EQ(o.out, bad + ", line 25: the demand 4 of node 2 is more than the CAPACITY 3 of a "
                           "truck\n");
    EXPECT_EQ(o.err, "halvane-batch: --import: '" + bad + "' is not a world file\n");
}

} // namespace
} // namespace halvane
