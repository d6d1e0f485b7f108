/*
 * Complete batch command lines are run in temporary folders, and their exit status, messages and
 * written files are checked around one checkpoint file. The main test runs a scenario once without
 * a stop and once in two halves joined by --checkpoint and --resume, then compares the files.
 * Milliseconds are cut out first, since they are the one thing allowed to differ. The other tests
 * resume at a limit already reached, or from a damaged, foreign or contradicted checkpoint, which
 * must be refused before an output is touched.
 */
#include "base/compression.h"
#include "batch/batch_run.h"
#include "support/batch_call.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace halvane {
namespace {

using test::Args;
using test::batch;

// Ends in a slash, so that a setup's file name is appended as it stands.
const std::string setups = std::string(HALVANE_SETUPS_DIR) + "/";

// Every output of a run in a folder of its own, each named by its option.
Args outputs(const test::TempDir& dir, const std::string& folder) {
    // The folder must exist before the run opens its files in it. Only this one level is made; the
    // temporary folder above it is there already.
    std::filesystem::create_directory(dir.path(folder));
    Args args;
    // Adding 2 skips the dashes: --plan-csv writes to <folder>/plan-csv, the name under which the
    // tests read it back.
    for (const char* option : {"--csv", "--trace", "--best", "--plan", "--plan-csv"}) {
        args.insert(args.end(), {option, dir.path(folder + "/" + (option + 2))});
    }
    return args;
}

// A line of a trace without its milliseconds, which no two runs share.
std::string withoutTimes(const std::string& trace) {
    std::string kept;
    for (const std::string& line : test::lines(trace)) {
        // The time is the field before the last, so the second search starts left of the last
        // comma. In "3,812.5,40,7" the commas found are at 10 and 7, and "3,812.5" and ",7" are
        // kept. A line needs at least two commas for this.
        const std::size_t seed = line.rfind(',');
        const std::size_t time = line.rfind(',', seed - 1);
        kept += line.substr(0, time) + line.substr(seed) + "\n";
    }
    return kept;
}

// The same for the operator table's milliseconds.
std::string withoutLastColumn(const std::string& csv) {
    std::string kept;
    for (const std::string& line : test::lines(csv)) {
        // "Inversion,mutation,12,3,1,0.042" is kept as "Inversion,mutation,12,3,1"; the header
        // loses its last column in the same way.
        kept += line.substr(0, line.rfind(',')) + "\n";
    }
    return kept;
}

// One run to be cut in two. The numbers are text because they go onto the command line unchanged.
struct Scenario {
    const char* why;
    Args start; // what makes the world and its setup
    // Where the first half ends and leaves its checkpoint; it must be below `end`, or the resumed
    // run would have nothing to do.
    const char* stopAt;
    // Counted from the start of the evolution, not from the checkpoint: the uninterrupted and the
    // resumed run are given the same number.
    const char* end;
    // The two halves use different thread counts, and the uninterrupted run uses one thread, so
    // equal files also show that the threads do not change the result.
    const char* stoppedThreads;
    const char* resumedThreads;
    // Either empty or exactly two entries, the option and the name of its file; the name is put
    // into each run's folder.
    Args routes = {}; // --tour or --solution, for worlds with closed routes
};

// The run stopped by --generations and resumed writes, with the stopped
// run's CSV and trace before its own, every byte the run never stopped does.
TEST(BatchCheckpoint, AResumedRunWritesWhatTheRunNeverStoppedWrites) {
    const std::string berlin = std::string(HALVANE_TSPLIB_DIR) + "/berlin52.tsp";
    const Scenario scenarios[] = {
        {"both halves on two trucks",
         {"--set", "Cities=40", "--set", "Trucks=2", "--set", "PACKING=1", "--set", "TWOOPT=1"},
         "7",
         "16",
         "1",
         "4"},
        {"offspring apart, annealing, a seed from the clock",
         {"--set", "Cities=30", "--set", "ALTPOP=1", "--set", "ANNEALING=1", "--set", "PACKING=1",
          "--set", "HeuristicPack=3", "--seed", "4711"},
         "3",
         "12",
         "4",
         "1"},
        {"a TSPLIB tour with granular Or-opt",
         {"--import", berlin, "--set", "Trucks=1", "--set", "TWOOPT=1", "--set", "GRANULAR=1",
          "--set", "OrOpt=3"},
         "5",
         "11",
         "1",
         "4",
         {"--tour", "x.tour"}},
        {"a run from a start plan, whose gain the resumed run reports",
         {"--import", berlin, "--set", "Trucks=1", "--set", "TWOOPT=1", "--start",
          std::string(HALVANE_TSPLIB_DIR) + "/berlin52.opt.tour"},
         "3",
         "6",
         "4",
         "1",
         {"--tour", "x.tour"}},
        {"a CVRPLIB fleet from its savings plan",
         {"--setup", setups + "cvrp.hvn", "--import",
          std::string(HALVANE_CVRPLIB_DIR) + "/X-n101-k25.vrp"},
         "2",
         "5",
         "4",
         "1",
         {"--solution", "x.sol"}},
        {"a 3L-CVRP instance under every loading rule",
         {"--setup", setups + "3lcvrp.hvn", "--import",
          std::string(HALVANE_3LCVRP_DIR) + "/3l_cvrp03.txt"},
         "2",
         "4",
         "1",
         "4",
         {"--solution", "x.sol"}},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.why);
        // A folder for each scenario, so that a file left by an earlier one cannot pass for one
        // this scenario failed to write.
        const test::TempDir dir;
        // Returns what the run printed, which is where --report shows. The arguments are taken by
        // value, as they are extended here and `s.start` is needed again for the second run.
        const auto run = [&](const std::string& folder, Args args, const char* generations,
                             const char* threads) {
            const Args files = outputs(dir, folder);
            args.insert(args.end(), files.begin(), files.end());
            // The operators are counted in the stopped run too, because a checkpoint of a run that
            // did not count them cannot be resumed with --operator-stats.
            args.insert(args.end(), {"--generations", generations, "--threads", threads, "--report",
                                     "--operator-stats", dir.path(folder + "/ops")});
            if (!s.routes.empty()) {
                args.insert(args.end(), {s.routes[0], dir.path(folder + "/" + s.routes[1])});
            }
            const test::Outcome outcome = batch(args);
            // EXPECT and not ASSERT, since a fatal assertion returns without a value and this
            // lambda returns a string.
            EXPECT_EQ(outcome.status, exitRun) << outcome.err;
            return outcome.out;
        };
        const std::string whole = run("whole", s.start, s.end, "1");
        Args stopped = s.start;
        // The checkpoint lies beside the run folders, not in one of them, and has to be written
        // before the resumed run below reads it.
        stopped.insert(stopped.end(), {"--checkpoint", dir.path("run.ck")});
        run("stopped", stopped, s.stopAt, s.stoppedThreads);
        // Nothing of `s.start` is passed on, so the world, the setup and the state of the
        // evolution must all come from the checkpoint.
        const std::string resumed =
            run("resumed", {"--resume", dir.path("run.ck")}, s.end, s.resumedThreads);
        EXPECT_EQ(resumed, whole);
        // The resumed CSV has to begin exactly where the stopped one ends; a header written again,
        // or a line repeated or lost at the seam, would make the two differ.
        EXPECT_EQ(dir.read("stopped/csv") + dir.read("resumed/csv"), dir.read("whole/csv"));
        EXPECT_EQ(withoutTimes(dir.read("stopped/trace") + dir.read("resumed/trace")),
                  withoutTimes(dir.read("whole/trace")));
        // These files describe the end of a run, so the resumed run's are compared alone, without
        // the stopped run's before them.
        for (const std::string name : {"best", "plan", "plan-csv"}) {
            EXPECT_EQ(dir.read("resumed/" + name), dir.read("whole/" + name)) << name;
        }
        if (!s.routes.empty()) {
            EXPECT_EQ(dir.read("resumed/" + s.routes[1]), dir.read("whole/" + s.routes[1]));
        }
        // The operator counts are totals of the whole evolution: the resumed file alone must
        // match, so the first half's counts have to travel in the checkpoint.
        EXPECT_EQ(withoutLastColumn(dir.read("resumed/ops")),
                  withoutLastColumn(dir.read("whole/ops")));
    }
}

// A limit the checkpoint's run has reached already, the time limit by the
// seconds it had used: nothing more runs, and the outputs are those of the end.
TEST(BatchCheckpoint, AResumedRunAtItsLimitRunsNoMoreGenerations) {
    // The same limit is given to both runs. 6 generations are used up exactly by the first one,
    // and 0 seconds are used up whatever time the checkpoint holds.
    for (const Args& limit : {Args{"--generations", "6"}, Args{"--seconds", "0"}}) {
        SCOPED_TRACE(limit[0]);
        const test::TempDir dir;
        Args stopped{"--set",        "Cities=20",       "--best", dir.path("a.best"),
                     "--checkpoint", dir.path("run.ck")};
        stopped.insert(stopped.end(), limit.begin(), limit.end());
        ASSERT_EQ(batch(stopped).status, exitRun);
        Args resume{"--resume",        dir.path("run.ck"), "--csv",
                    dir.path("b.csv"), "--best",           dir.path("b.best")};
        resume.insert(resume.end(), limit.begin(), limit.end());
        const test::Outcome resumed = batch(resume);
        ASSERT_EQ(resumed.status, exitRun) << resumed.err;
        // No generation ran, so there is no line at all, not even a header.
        EXPECT_EQ(dir.read("b.csv"), "");
        EXPECT_EQ(dir.read("b.best"), dir.read("a.best"));
    }
}

// The checkpoint's build text replaced, of the same length, under a checksum
// made anew: only the build differs.
std::string otherBuild(std::string bytes) {
    // The build text starts at byte 24: 12 bytes of the opening line, then 4 and 8 bytes of two
    // integers. A change in the checkpoint's layout before the text must be followed here.
    const std::size_t text = std::strlen("HALVANE-RUN\n") + sizeof(uint32_t) + sizeof(uint64_t);
    // The choice between two letters makes sure that the byte changes, even where it was an 'x'
    // before.
    bytes[text] = bytes[text] == 'x' ? 'y' : 'x';
    // The last four bytes hold the checksum of all bytes before them. It is computed after the
    // change; with the old sum the file would be refused as damaged before its build mattered.
    const uint32_t sum = checksum(std::string_view(bytes).substr(0, bytes.size() - sizeof sum));
    std::memcpy(bytes.data() + bytes.size() - sizeof sum, &sum, sizeof sum);
    return bytes;
}

// Each refusal names its reason, exits with 2 and leaves the outputs as
// they were, without a file more.
TEST(BatchCheckpoint, AnUnfitCheckpointOrContradictingOptionsAreRefused) {
    const test::TempDir dir;
    const std::string world = std::string(HALVANE_TSPLIB_DIR) + "/berlin52.tsp";
    // Made without --operator-stats, which the case about operator counts relies on.
    ASSERT_EQ(batch({"--import", world, "--set", "Trucks=1", "--generations", "3", "--checkpoint",
                     dir.path("run.ck")})
                  .status,
              exitRun);
    const std::string good = dir.read("run.ck");
    std::string flipped = good;
    // Flipping one bit with XOR changes the byte whatever its value, and the length stays the
    // same.
    flipped[flipped.size() / 2] ^= 0x10;
    // `more` is added to an otherwise good resume line, and `message` is a part of the expected
    // error. The case of the same world shows that importing it again passes the world's check, so
    // that the refusal comes from Cities=12.
    const struct {
        const char* why;
        std::string checkpoint;
        Args more;
        const char* message;
    } cases[] = {
        {"truncated by half", good.substr(0, good.size() / 2), {}, "truncated or damaged"},
        {"its last byte cut", good.substr(0, good.size() - 1), {}, "truncated or damaged"},
        {"a byte flipped", flipped, {}, "truncated or damaged"},
        {"no checkpoint at all", "Cities: 30\n", {}, "is not a checkpoint"},
        {"another build", otherBuild(good), {}, "written by another build"},
        {"another world",
         good,
         {"--import", std::string(HALVANE_TSPLIB_DIR) + "/kroA100.tsp"},
         "is another world"},
        {"the same world", good, {"--import", world, "--set", "Cities=12"}, "another setup"},
        {"another setup", good, {"--set", "Trucks=2"}, "another setup"},
        {"another seed", good, {"--seed", "5"}, "seeded otherwise"},
        {"operator counts from the middle on",
         good,
         {"--operator-stats", dir.path("ops.csv")},
         "did not count its operators"},
        {"a setup file to write", good, {"--write-setup", dir.path("w.hvn")}, "takes its setup"},
        {"a route to measure", good, {"--route", world}, "measures no route"},
        {"a start plan",
         good,
         {"--start", std::string(HALVANE_TSPLIB_DIR) + "/berlin52.opt.tour"},
         "population is the one in"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // All three files are written anew for each case, so that damage done by one cannot show
        // up in the next.
        dir.write("run.ck", c.checkpoint);
        dir.write("run.csv", "old lines\n");
        dir.write("best.txt", "old plan\n");
        // --checkpoint names the file being resumed, so a run that opened its outputs before
        // checking would destroy its own input. The limit of 9 lies beyond the checkpoint's 3
        // generations.
        Args args{"--resume",     dir.path("run.ck"),  "--generations", "9",
                  "--csv",        dir.path("run.csv"), "--best",        dir.path("best.txt"),
                  "--checkpoint", dir.path("run.ck")};
        args.insert(args.end(), c.more.begin(), c.more.end());
        const test::Outcome outcome = batch(args);
        EXPECT_EQ(outcome.status, exitUsage);
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
        EXPECT_EQ(dir.read("run.ck"), c.checkpoint);
        EXPECT_EQ(dir.read("run.csv"), "old lines\n");
        EXPECT_EQ(dir.read("best.txt"), "old plan\n");
        // The list is exact: ops.csv and w.hvn, which two of the cases ask for, must not appear
        // either.
        EXPECT_EQ(dir.names(), (std::vector<std::string>{"best.txt", "run.ck", "run.csv"}));
    }
}

// A file that never ends is read no further than any checkpoint could be long.
TEST(BatchCheckpoint, AFileWithoutEndIsRefusedAtTheLengthOfAnyCheckpoint) {
    // /dev/zero gives zero bytes without end, so a reader that first took in the whole file would
    // never come to check it.
    const test::Outcome outcome = batch({"--resume", "/dev/zero", "--generations", "2"});
    EXPECT_EQ(outcome.status, exitUsage);
    EXPECT_EQ(outcome.err, "halvane-batch: --resume: '/dev/zero' is longer than any checkpoint\n");
}

// The 5 is not what is refused, but its use without a file to write; the message names both
// options.
TEST(BatchCheckpoint, EveryNeedsACheckpointFile) {
    const test::Outcome outcome = batch({"--generations", "2", "--every", "5"});
    EXPECT_EQ(outcome.status, exitUsage);
    EXPECT_NE(outcome.err.find("--every: give the --checkpoint FILE"), std::string::npos);
}

} // namespace
} // namespace halvane
