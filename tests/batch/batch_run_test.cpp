/*
 * Tests what a batch command line does: where the run stops, what goes to standard output,
 * standard error and the files, and which status comes back. Most tests pass their arguments to
 * batch() and judge the Outcome's status, out and err, then read files from the fixture's
 * directory. Two parameterised suites build on the same fixture: BatchFailure takes command lines
 * that must be refused or fail, and BatchRepeats runs each set of options twice and wants
 * identical output. Much of the checking is about order, such as refusing a bad output path before
 * genesis or keeping an old file until the run has ended well.
 */
#include "batch/batch_run.h"
#include "support/batch_call.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>

#include <sstream>
#include <string>
#include <vector>

namespace halvane {
namespace {

using test::Args;
using test::batch;
using test::lines;
using test::Outcome;

// Searching backwards from position 0 can match only at the start, so the rest of a long text
// isn't scanned.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The example world of three cities (RET2DEP adds the way back to the depot).
const char* const exampleWorld = "3\n500 500\n100 200\n900 850\n"
                                 "3\n500 300 300\n0 0 0 0\n120 80 60 900\n75 75 140 1200\n";

// Five cities with their distance matrix: the first value of a city line is ignored.
const char* const matrixWorld = "5\n0 0 0\n1 100 0\n2 100 100\n3 0 100\n4 50 50\n"
                                "0\n100 0\n141 100 0\n100 141 100 0\n71 71 71 71 0\n";

// Googletest builds a new fixture for each test, so each one starts with a directory of its own.
// The parameterised suites below derive from this class to share it.
class BatchRunTest : public testing::Test {
protected:
    test::TempDir dir;
};

TEST_F(BatchRunTest, StandardOutputHoldsCsvThenReportThenStatus) {
    const Outcome o = batch({"--report", "--csv", "-", "--generations", "3"});
    ASSERT_EQ(o.status, exitRun) << o.err;
    EXPECT_EQ(o.err, "");
    const auto l = lines(o.out);
    // Nine lines are one header, three generations, two lines of report for the single truck and
    // three of status. The check has to stop the test here, because the lines below index up to 8.
    ASSERT_GE(l.size(), 9u);
    EXPECT_EQ(l[0], "generation,best,mean,poor,indivs,dupes,temperature");
    EXPECT_TRUE(startsWith(l[1], "1,")) << "genesis's step comes first";
    EXPECT_TRUE(l[1].ends_with(",100.000000")) << l[1];
    EXPECT_TRUE(startsWith(l[3], "3,"));
    EXPECT_TRUE(startsWith(l[4], "Truck: 1 Length: "));
    EXPECT_TRUE(startsWith(l[5], "Fitness: "));
    EXPECT_EQ(l[6], "Cities: 30 Trucks: 1 Best Pop: 1");
    EXPECT_TRUE(startsWith(l[7], "Pop: 1  Gen: 3  Indivs: "));
    EXPECT_TRUE(startsWith(l[8], "Best: "));
    EXPECT_TRUE(o.out.ends_with("\n"));
}

TEST_F(BatchRunTest, WhereTheRunStops) {
    struct Case {
        const char* why;
        Args args;
        // The prefixes end in two spaces, so that generation 1 can't be taken for 10 or 14.
        const char* statusLine; // line 2 of the status display
    };
    const Case cases[] = {
        {"genesis made step 1: no turn", {"--generations", "1"}, "Pop: 1  Gen: 1  "},
        {"StopAtGeneration from the parameters",
         {"--set", "StopAtGeneration=4"},
         "Pop: 1  Gen: 4  "},
        {"--generations takes its place",
         {"--set", "StopAtGeneration=4", "--generations", "6"},
         "Pop: 1  Gen: 6  "},
        {"the first turn already ends after 0 seconds", {"--seconds", "0"}, "Pop: 1  Gen: 2  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Outcome o = batch(c.args);
        ASSERT_EQ(o.status, exitRun) << o.err;
        ASSERT_GE(lines(o.out).size(), 2u);
        EXPECT_TRUE(startsWith(lines(o.out)[1], c.statusLine)) << lines(o.out)[1];
    }
}

// A stall limit of 0 s ends the run with the first generation that does not
// lower the best fitness, and is a limit of its own.
TEST_F(BatchRunTest, StallLimitEndsTheRunAtTheFirstGenerationWithoutProgress) {
    // The second set has no other limit, which shows that --stall alone is enough for the run to
    // be accepted. In the first, the 5000 generations only cap the run if the stall never comes.
    for (const Args& limits :
         {Args{"--stall", "0", "--generations", "5000"}, Args{"--stall", "0"}}) {
        Args args{"--set", "Cities=60", "--set", "TWOOPT=1", "--csv", "-"};
        args.insert(args.end(), limits.begin(), limits.end());
        const Outcome o = batch(args);
        ASSERT_EQ(o.status, exitRun) << o.err;
        std::vector<long> bests;
        for (const std::string& line : lines(o.out)) {
            // Only the CSV's data rows start with a digit; its header and the status lines start
            // with letters.
            if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) {
                // The best value is the second column. Cutting after the first comma is enough,
                // since stol stops at the next one: a row 7,1234,1300 gives 1234.
                bests.push_back(std::stol(line.substr(line.find(',') + 1)));
            }
        }
        ASSERT_GE(bests.size(), 2u);
        // Checks each generation but the last. With bests 900, 850, 820, 820 it wants 850 < 900
        // and 820 < 850, and the repeated 820 is left for the check after the loop. With only two
        // values it does nothing.
        for (std::size_t i = 1; i + 1 < bests.size(); ++i) {
            EXPECT_LT(bests[i], bests[i - 1]) << "generation " << i + 1 << " stalled already";
        }
        EXPECT_EQ(bests.back(), bests[bests.size() - 2]) << "the last generation stalled";
    }
}

TEST_F(BatchRunTest, FilesGetTheCsvAndTheBestPlan) {
    const Outcome o =
        batch({"--generations", "3", "--csv", dir.path("run.csv"), "--best", dir.path("best.txt")});
    ASSERT_EQ(o.status, exitRun) << o.err;
    EXPECT_TRUE(startsWith(o.out, "Cities: 30")) << "no CSV on standard output";
    // One header and three generations.
    EXPECT_EQ(lines(dir.read("run.csv")).size(), 4u);
    EXPECT_TRUE(startsWith(dir.read("best.txt"), "Fitness: "));

    // The second run writes to the same best.txt, so the new beginning also shows that an existing
    // file is replaced.
    ASSERT_EQ(
        batch({"--generations", "2", "--set", "LISP=1", "--best", dir.path("best.txt")}).status,
        exitRun);
    EXPECT_TRUE(startsWith(dir.read("best.txt"), "(Truck: 0\n("));
}

// The CSV file replaces the previous one only once the run has ended well.
TEST_F(BatchRunTest, RunThatFailsKeepsThePreviousCsv) {
    const std::string csv = dir.write("run.csv", "previous run\n");
    const Outcome o =
        batch({"--set", "Cities=5", "--set", "Trucks=4", "--generations", "2", "--csv", csv});
    // Stops the test if the run didn't fail as planned, because the check on the old contents
    // would then say nothing about failures.
    ASSERT_EQ(o.status, exitFatal) << o.err;
    EXPECT_EQ(dir.read("run.csv"), "previous run\n");
}

// An output that fails at the end is reported on its own line and keeps no
// other output from being written.
TEST_F(BatchRunTest, EachOutputIsWrittenWhateverBecameOfTheOthers) {
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    const std::string full = "/dev/full"; // opens like any device; every write fails
    const struct {
        std::string csv, best, tour, plan, planCsv;
        // The expected lines on standard error in the order they are reported, without the
        // program's name. The last case fails twice and must give two lines. Its two outputs share
        // /dev/full, which isn't refused as one file because it is a device.
        std::vector<std::string> errors;
    } cases[] = {
        {full,
         "best.txt",
         "best.tour",
         "plan.json",
         "plan.csv",
         {"--csv: cannot write '/dev/full'"}},
        {"run.csv",
         full,
         "best.tour",
         "plan.json",
         "plan.csv",
         {"--best: cannot write '/dev/full'"}},
        {"run.csv",
         "best.txt",
         full,
         "plan.json",
         "plan.csv",
         {"--tour: cannot write '/dev/full'"}},
        {"run.csv",
         "best.txt",
         "best.tour",
         full,
         "plan.csv",
         {"--plan: cannot write '/dev/full'"}},
        {"run.csv",
         "best.txt",
         "best.tour",
         "plan.json",
         full,
         {"--plan-csv: cannot write '/dev/full'"}},
        {full,
         full,
         "best.tour",
         "plan.json",
         "plan.csv",
         {"--csv: cannot write '/dev/full'", "--best: cannot write '/dev/full'"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errors.front());
        const test::TempDir out;
        // Leaves the device path as it is and puts other names into this case's own directory.
        const auto place = [&](const std::string& name) {
            return name == full ? name : out.path(name);
        };
        const Outcome o =
            batch({"--generations", "3", "--csv", place(c.csv), "--best", place(c.best), "--tour",
                   place(c.tour), "--plan", place(c.plan), "--plan-csv", place(c.planCsv)});
        // The run itself succeeds here; the status comes from the output that could not be
        // written.
        EXPECT_EQ(o.status, exitUsage);
        std::vector<std::string> expected;
        for (const std::string& error : c.errors) {
            expected.push_back("halvane-batch: " + error);
        }
        EXPECT_EQ(lines(o.err), expected);
        EXPECT_TRUE(startsWith(o.out, "Cities: 30")) << "the status still comes";
        std::vector<std::string> files;
        for (const std::string& name : {c.csv, c.best, c.tour, c.plan, c.planCsv}) {
            if (name != full) {
                EXPECT_FALSE(out.read(name).empty()) << name;
                files.push_back(name);
            }
        }
        // Sorted to match the order in which names() lists the directory. The comparison is exact,
        // so a leftover temporary file would fail it just as an output not written would.
        std::sort(files.begin(), files.end());
        EXPECT_EQ(out.names(), files) << "no temporary file stays";
    }
}

// Two outputs in one file would leave only the one written last, so a line
// naming one file twice is refused before genesis (whose import message would
// come first), however the file is named.
TEST_F(BatchRunTest, OutputsInOneFileAreRefusedBeforeGenesis) {
    dir.write("world.txt", exampleWorld);
    dir.write("old.txt", "old contents");
    // A relative link target is resolved from the link's own directory, so this points at the
    // old.txt beside it, whatever the working directory.
    std::filesystem::create_symlink("old.txt", dir.path("link"));
    // A hard link has a path of its own and leads nowhere else, so no comparison of resolved paths
    // can match it with old.txt. Only the identity of the file on disk can.
    std::filesystem::create_hard_link(dir.path("old.txt"), dir.path("hard"));
    // The target doesn't exist yet, so here there is no file on disk to identify and the link has
    // to be followed by name.
    std::filesystem::create_symlink("new.txt", dir.path("dangling"));
    // Needed for the spelling sub/../old.txt, which resolves only if sub exists.
    std::filesystem::create_directory(dir.path("sub"));
    const struct {
        const char* why;
        std::string first, second; // --csv's and --best's
    } cases[] = {
        {"the same name", "old.txt", "old.txt"},
        {"two spellings", "old.txt", "sub/../old.txt"},
        {"a symbolic link to the file", "link", "old.txt"},
        {"a hard link to the file", "hard", "old.txt"},
        {"a name not yet taken, two spellings", "new.txt", "./new.txt"},
        {"a link to a name not yet taken", "dangling", "new.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string first = dir.path(c.first);
        const std::string second = dir.path(c.second);
        const Outcome o = batch({"--import", dir.path("world.txt"), "--generations", "2", "--csv",
                                 first, "--best", second});
        EXPECT_EQ(o.status, exitUsage);
        EXPECT_EQ(o.err, "halvane-batch: --csv '" + first + "' and --best '" + second +
                             "' are the same file\n");
        // An empty output proves that genesis was not reached, because the import would have
        // announced its cities here.
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(dir.read("old.txt"), "old contents");
        // The directory is as it was before the run: new.txt wasn't created, neither by its name
        // nor through the dangling link.
        EXPECT_EQ(dir.names(), (std::vector<std::string>{"dangling", "hard", "link", "old.txt",
                                                         "sub", "world.txt"}));
    }
    // The options compared are every output written after the run.
    const Outcome o =
        batch({"--generations", "2", "--csv", "-", "--trace", dir.path("t"), "--tour",
               dir.path("tour"), "--plan", dir.path("p"), "--plan-csv", dir.path("./t")});
    // Only --trace and --plan-csv name the same file, t and ./t. The message has to pick out this
    // pair, though --tour and --plan lie between them on the command line and --csv goes to
    // standard output.
    EXPECT_EQ(o.status, exitUsage);
    EXPECT_NE(o.err.find("--trace '"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("and --plan-csv '"), std::string::npos) << o.err;
}

// What is not a file of its own may take several outputs: a device written in
// place, and standard output, which "-" names for the CSV only.
TEST_F(BatchRunTest, DevicesAndStandardOutputMayTakeSeveralOutputs) {
    const Outcome o = batch({"--generations", "2", "--csv", "/dev/null", "--trace", "/dev/null",
                             "--best", "/dev/null", "--plan", "/dev/null"});
    EXPECT_EQ(o.status, exitRun) << o.err;
    // A file called "-" in the test's directory. The plan goes into it while the bare dash after
    // --csv means standard output, so the two don't collide.
    const std::string best = dir.path("-");
    const Outcome dash = batch({"--generations", "2", "--csv", "-", "--best", best});
    EXPECT_EQ(dash.status, exitRun) << dash.err;
    EXPECT_TRUE(startsWith(dash.out, "generation,"));
    EXPECT_TRUE(startsWith(dir.read("-"), "Fitness: "));
}

TEST_F(BatchRunTest, SetsApplyAfterTheSetupFileWhateverTheirPlace) {
    // The file and the command line disagree on Cities, 20 against 12, and --set comes first on
    // the line. The 12 must win, while MaxIndividuals, which only the file sets, stays 40.
    const std::string setupFile = dir.write("in.hvn", "Cities: 20\nMaxIndividuals: 40\nPACKING\n");
    const Outcome o =
        batch({"--set", "Cities=12", "--write-setup", dir.path("out.hvn"), "--setup", setupFile});
    ASSERT_EQ(o.status, exitRun) << o.err;
    EXPECT_EQ(o.out, "") << "no run";
    const std::string written = dir.read("out.hvn");
    EXPECT_NE(written.find("Cities: 12\n"), std::string::npos);
    EXPECT_NE(written.find("MaxIndividuals: 40\n"), std::string::npos);
    // The line breaks on both sides make the search match a whole flag line, not a part of another
    // word.
    EXPECT_NE(written.find("\nPACKING\n"), std::string::npos);
    EXPECT_EQ(written.find("\nROUTING\n"), std::string::npos) << "the file cleared it";
}

TEST_F(BatchRunTest, ImportAndRouteMessagesComeFirst) {
    // The route is named before the import on the command line, but its message must come second,
    // because a route can be measured only once the cities are known.
    const Outcome o = batch({"--generations", "2", "--route", dir.write("route.txt", "1\n2\n3\n"),
                             "--import", dir.write("world.txt", exampleWorld)});
    ASSERT_EQ(o.status, exitRun) << o.err;
    const auto l = lines(o.out);
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(l[0], "Importing 3 Cities");
    // The legs are 500, 1030.776 and 531.507, together 2062.283. With three cities each closed
    // order has this length, so the imported world and the route file must agree.
    EXPECT_TRUE(startsWith(l[1], "Route Length: 2062.28")) << l[1];
    EXPECT_TRUE(startsWith(l[2], "Route Length: 2062.28")) << "the route file's measurement";
    EXPECT_EQ(l[3], "Cities: 3 Trucks: 1 Best Pop: 1");
}

TEST_F(BatchRunTest, RandomWorldWithBothHalvesClearRunsAndSaysSo) {
    // PACKING is off by default, so clearing ROUTING leaves both halves clear. For a random world
    // this gives a warning and status exitRun; with --import the same setting is refused, as a
    // case of BatchFailure shows.
    const Outcome o = batch({"--set", "ROUTING=0", "--generations", "3"});
    ASSERT_EQ(o.status, exitRun) << o.err;
    EXPECT_EQ(o.err,
              "halvane-batch: ROUTING and PACKING are both clear, so nothing is optimised\n");
    EXPECT_TRUE(startsWith(lines(o.out)[1], "Pop: 1  Gen: 3  ")) << o.out;
}

// One command line that must not succeed, with what it has to leave on each stream.
struct Failure {
    const char* why;
    Args args;
    int status;
    const char* named; // in the message on standard error
    // An empty string demands that nothing was printed; nullptr leaves standard output unchecked,
    // for cases where the import or the route has already spoken.
    const char* out;   // the whole standard output
};

// Googletest finds this by the argument's type and shows the reason in its messages instead of the
// struct's raw bytes.
void PrintTo(const Failure& c, std::ostream* os) {
    *os << c.why;
}

class BatchFailure : public BatchRunTest, public testing::WithParamInterface<Failure> {
protected:
    // "@" at the start of an argument stands for the test's directory.
    Args resolved() {
        // A copy, because GetParam() returns a const reference to the case itself.
        Args args = GetParam().args;
        for (std::string& a : args) {
            if (startsWith(a, "@")) {
                // A lone "@" becomes the path of the directory itself, which the cases use where a
                // file is expected.
                a = dir.path(a.substr(1));
            }
        }
        return args;
    }
};

TEST_P(BatchFailure, ExitsWithItsStatusAndNamesTheCause) {
    const Failure& f = GetParam();
    SCOPED_TRACE(f.why);
    // The input files are written for each case, whether it uses them or not, so a case needs only
    // to name them.
    dir.write("bad.txt", "many cities\n");
    dir.write("world.txt", exampleWorld);
    dir.write("hand.hvn", "Cities: 5\n"); // no flag line: every flag clear
    const Outcome o = batch(resolved());
    EXPECT_EQ(o.status, f.status);
    EXPECT_NE(o.err.find(f.named), std::string::npos) << o.err;
    // A failure is told in exactly one line, so a second message about the same cause would fail
    // the test.
    EXPECT_EQ(lines(o.err).size(), 1u) << o.err;
    if (f.out != nullptr) {
        EXPECT_EQ(o.out, f.out);
    }
}

// The cases with --seconds 86400 would take a whole day if an output path were tried only after
// the run, so they pass quickly only if it is tried first. Their empty standard output shows that
// the import hadn't started either. In the last case, 4 trucks with 2 cities each plus the depot
// need 4 * 2 + 1 = 9 cities, and there are 5.
INSTANTIATE_TEST_SUITE_P(
    Batch, BatchFailure,
    testing::Values(
        Failure{"missing setup file", {"--setup", "@none.hvn"}, exitUsage, "none.hvn", ""},
        Failure{"a directory is no setup file", {"--setup", "@"}, exitUsage, "--setup", ""},
        // an input that never ends is cut off at 4 MiB
        Failure{"endless setup file",
                {"--setup", "/dev/zero", "--generations", "2"},
                exitUsage,
                "--setup: /dev/zero: expected at most 4 MiB, but the file is longer",
                ""},
        Failure{"endless import file",
                {"--import", "/dev/zero", "--generations", "2"},
                exitUsage,
                "/dev/zero",
                "/dev/zero: expected at most 4 MiB, but the file is longer\n"},
        Failure{"unknown key", {"--set", "Citys=12", "--generations", "2"}, exitUsage, "Citys", ""},
        Failure{"value that does not parse",
                {"--set", "Cities=twelve", "--generations", "2"},
                exitUsage,
                "Cities=twelve",
                ""},
        Failure{"flag value other than 0 or 1",
                {"--set", "TWOOPT=yes", "--generations", "2"},
                exitUsage,
                "TWOOPT",
                ""},
        Failure{"truck size beyond 32767",
                {"--set", "TruckSize=40000,300,300", "--generations", "2"},
                exitUsage,
                "--set TruckSize=40000,300,300",
                ""},
        // StopAtGeneration 0 would run forever
        Failure{"nothing stops the run", {}, exitUsage, "--generations", ""},
        Failure{"import file missing",
                {"--import", "@none.txt", "--generations", "2"},
                exitUsage,
                "none.txt",
                ""},
        // the import's own message still reaches standard output
        Failure{"malformed import file",
                {"--import", "@bad.txt", "--generations", "2"},
                exitUsage,
                "bad.txt",
                nullptr},
        // a world without cities would crash the first individual
        Failure{"import with both halves clear",
                {"--import", "@world.txt", "--set", "ROUTING=0", "--generations", "3"},
                exitUsage,
                "--import: ROUTING and PACKING are both clear, so there is nothing to import",
                "ROUTING and PACKING are both clear, so there is nothing to import\n"},
        Failure{"import after a setup file without a flag line",
                {"--setup", "@hand.hvn", "--import", "@world.txt", "--generations", "3"},
                exitUsage,
                "--import: ROUTING and PACKING are both clear",
                nullptr},
        Failure{"route file missing",
                {"--import", "@world.txt", "--route", "@none.txt", "--generations", "2"},
                exitUsage,
                "none.txt",
                nullptr},
        // the route's own message reaches standard output after the import's
        Failure{"malformed route file",
                {"--import", "@world.txt", "--route", "@bad.txt", "--generations", "2"},
                exitUsage,
                "--route: '",
                nullptr},
        Failure{"endless route file",
                {"--import", "@world.txt", "--route", "/dev/zero", "--generations", "2"},
                exitUsage,
                "--route: '/dev/zero'",
                nullptr},
        Failure{"CSV file cannot be created",
                {"--csv", "@no/such.csv", "--generations", "2"},
                exitUsage,
                "such.csv",
                ""},
        Failure{"trace file cannot be created",
                {"--import", "@world.txt", "--seconds", "86400", "--trace", "@no/such.csv"},
                exitUsage,
                "--trace: cannot create",
                ""},
        // the import would print its message: the check comes before genesis
        Failure{"best plan file cannot be written",
                {"--import", "@world.txt", "--seconds", "86400", "--best", "@no/such.txt"},
                exitUsage,
                "--best: cannot write",
                ""},
        Failure{"a folder is no tour file",
                {"--import", "@world.txt", "--seconds", "86400", "--tour", "@"},
                exitUsage,
                "--tour: cannot write",
                ""},
        Failure{"loading plan file cannot be written",
                {"--import", "@world.txt", "--seconds", "86400", "--plan", "@no/such.json"},
                exitUsage,
                "--plan: cannot write",
                ""},
        Failure{"a folder is no load list",
                {"--import", "@world.txt", "--seconds", "86400", "--plan-csv", "@"},
                exitUsage,
                "--plan-csv: cannot write",
                ""},
        Failure{"setup file cannot be written",
                {"--write-setup", "@no/such.hvn"},
                exitUsage,
                "such.hvn",
                ""},
        // four cities cannot give four trucks two each
        Failure{
            "no valid individuals",
            {"--set", "Cities=5", "--set", "Trucks=4", "--generations", "2"},
            exitFatal,
            "Unable to create valid Individuals",
            "Unable to create valid Individuals\n4 trucks need at least 9 cities (the depot and 2 "
            "for each truck); the world has 5\n"}));

// Runs the same options twice and compares standard output, CSV and best plan.
struct Repeat {
    const char* why;
    // Added in front of the options that runOnce gives to each run. "@matrix" stands for the path
    // of a file holding matrixWorld.
    Args args;
};

void PrintTo(const Repeat& c, std::ostream* os) {
    *os << c.why;
}

class BatchRepeats : public BatchRunTest, public testing::WithParamInterface<Repeat> {
protected:
    // The tag names the output files, so the second run doesn't write over the first one's. As the
    // names differ, an output that repeated its own file name would make the two results unequal.
    std::string runOnce(const std::string& tag) {
        Args args = GetParam().args;
        for (std::string& a : args) {
            if (a == "@matrix") {
                a = dir.write("matrix.txt", matrixWorld);
            }
        }
        const std::string csv = dir.path(tag + ".csv");
        const std::string best = dir.path(tag + ".txt");
        // The fixed part: six generations and all three kinds of output, so that each case has
        // text to compare beyond the final status.
        args.insert(args.end(), {"--generations", "6", "--set", "Cities=24", "--report", "--csv",
                                 csv, "--best", best});
        const Outcome o = batch(args);
        // An EXPECT, since the ASSERT macros return without a value and can't be used in a
        // function that returns a string.
        EXPECT_EQ(o.status, exitRun) << o.err;
        // The form feeds mark where one output ends and the next begins, so text that moved from
        // one to another would still show as a difference.
        return o.out + "\f" + dir.read(tag + ".csv") + "\f" + dir.read(tag + ".txt");
    }
};

TEST_P(BatchRepeats, SameOptionsGiveIdenticalOutput) {
    SCOPED_TRACE(GetParam().why);
    const std::string first = runOnce("first");
    EXPECT_EQ(first, runOnce("second"));
    // Two runs that print almost nothing would be equal as well, so the result must have a certain
    // length to count.
    EXPECT_GT(first.size(), 200u);
}

// Clears ROUTING and no more. A case that wants packing has to set PACKING=1 itself, or both
// halves would be clear.
const std::string packingOnly = "ROUTING=0";

// Each case switches on a different part of the search, because a source of chance that the
// options don't fix would show only when its code runs. The first case adds nothing and so covers
// the defaults.
INSTANTIATE_TEST_SUITE_P(
    Batch, BatchRepeats,
    testing::Values(
        Repeat{"defaults: ROUTING, DUPES, RET2DEP, MIDDLE", {}},
        Repeat{"PACKING only, FINDSUP",
               {"--set", packingOnly, "--set", "PACKING=1", "--set", "HeuristicMutation=3"}},
        Repeat{"both halves on two trucks", {"--set", "PACKING=1", "--set", "Trucks=2"}},
        Repeat{"NWSE sectors", {"--set", "NWSE=1", "--set", "Trucks=3"}},
        Repeat{"SIMILAR duplicates", {"--set", "DUPES=0", "--set", "SIMILAR=1"}},
        Repeat{"TWOOPT", {"--set", "TWOOPT=1"}},
        Repeat{"EXTOROPT with Or-opt", {"--set", "EXTOROPT=1", "--set", "OrOpt=3"}},
        Repeat{"REALIGN", {"--set", "REALIGN=1", "--set", "Trucks=2"}},
        Repeat{"SORTORDER heuristic child",
               {"--set", "PACKING=1", "--set", "SORTORDER=1", "--set", "HeuristicPack=5"}},
        Repeat{"SETORIGIN packing",
               {"--set", packingOnly, "--set", "PACKING=1", "--set", "SETORIGIN=1", "--set",
                "FINDSUP=0"}},
        Repeat{"ALTPOP with GenerationLag", {"--set", "ALTPOP=1", "--set", "GenerationLag=5"}},
        Repeat{"GOLDCAGE", {"--set", "ALTPOP=1", "--set", "GOLDCAGE=1"}},
        Repeat{"ANNEALING",
               {"--set", "ALTPOP=1", "--set", "ANNEALING=1", "--set", "StartTemperature=500"}},
        Repeat{"SEX refuses some crossovers", {"--set", "SEX=1"}},
        Repeat{"GRMATRIX import", {"--set", "GRMATRIX=1", "--import", "@matrix"}},
        Repeat{"CHOOSY mates", {"--set", "CHOOSY=1", "--set", "Sigma=3"}},
        Repeat{"LISP best plan", {"--set", "LISP=1", "--set", "PACKING=1"}},
        Repeat{"DESTRMUT chances",
               {"--set", "DESTRMUT=1", "--set", "Inversion=8000", "--set", "Translocation=4000",
                "--set", "PACKING=1", "--set", "Orientation=3000"}},
        Repeat{"uniform pool", {"--set", "Alpha=1"}}));

} // namespace
} // namespace halvane
