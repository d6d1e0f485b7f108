/*
 * Tests the built program from outside, as a child process started through the shell. run() sends
 * standard output and standard error to files in the fixture's directory and returns the exit
 * status; out() and err() then read those files. Each run overwrites them, so they have to be read
 * before the next one.
 */
#include "batch/batch_options.h"
#include "batch/batch_run.h"
#include "support/batch_call.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace halvane {
namespace {

// Runs the built halvane-batch with its streams in files.
class BatchProgramTest : public testing::Test {
protected:
    // Single quotes keep the shell from changing an argument, so no argument may contain one
    // itself. Giving `out` sends standard output to that path instead, and out() then doesn't show
    // this run.
    int run(const std::vector<std::string>& args, const std::string& out = "") {
        std::string command = HALVANE_BATCH_PATH;
        for (const std::string& a : args) {
            command += " '" + a + "'";
        }
        command +=
            " >" + (out.empty() ? dir.path("out") : out) + " 2>" + dir.path("err") + " </dev/null";
        const int status = std::system(command.c_str());
        // A program ended by a signal gives -1, which matches none of the expected statuses.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string out() { return dir.read("out"); }
    std::string err() { return dir.read("err"); }

    test::TempDir dir;
};

TEST_F(BatchProgramTest, PrintsWhatTheRunPrintsAndNoProgressOffATerminal) {
    const std::vector<std::string> args{"--generations", "4", "--csv", "-", "--report"};
    ASSERT_EQ(run(args), exitRun);
    EXPECT_EQ(err(), "");
    std::ostringstream expected;
    std::ostringstream ignored;
    // The expected text comes from the same arguments run inside the test, which works because
    // equal options give equal output.
    runBatch(args, expected, ignored, false);
    EXPECT_EQ(out(), expected.str());
}

TEST_F(BatchProgramTest, ExitStatusTellsUsageFromFatal) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* out;
        const char* err;
    };
    const Case cases[] = {
        {{"--generations", "0"},
         exitUsage,
         "",
         "halvane-batch: --generations needs an integer N >= 1, not '0'\n"},
        {{"--set", "Cities=5", "--set", "Trucks=4", "--generations", "2"},
         exitFatal,
         "Unable to create valid Individuals\n4 trucks need at least 9 cities (the depot and 2 "
         "for each truck); the world has 5\n",
         "halvane-batch: Unable to create valid Individuals\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        EXPECT_EQ(run(c.args), c.status);
        EXPECT_EQ(out(), c.out);
        EXPECT_EQ(err(), c.err);
    }
}

TEST_F(BatchProgramTest, HelpAndVersionPrintAndRunNothing) {
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        // Nothing stops the run, so a run would be a usage error.
        EXPECT_EQ(run({option}), exitRun);
        EXPECT_EQ(out(), batchUsage());
        EXPECT_EQ(err(), "");
    }
    EXPECT_EQ(run({"--version", "--csv", dir.path("run.csv")}), exitRun);
    EXPECT_EQ(err(), "");
    const std::vector<std::string> l = test::lines(out());
    ASSERT_EQ(l.size(), 4u) << out();
    // The prefix is 14 characters long, so a longer line proves that a version follows it.
    EXPECT_TRUE(l[0].starts_with("halvane-batch ") && l[0].size() > 14) << l[0];
    EXPECT_TRUE(l[1].starts_with("build: ")) << l[1];
    EXPECT_TRUE(l[2].starts_with("threads: oneTBB ")) << l[2];
    EXPECT_TRUE(l[3] == "sanitizers: none" || l[3] == "sanitizers: address, undefined") << l[3];
    // The list holds only the two stream files: --version won over --csv, and run.csv was not
    // created.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"err", "out"})) << "no output written";
}

TEST_F(BatchProgramTest, StandardOutputThatCannotBeWrittenFailsTheRun) {
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    // Opening /dev/full succeeds and writing to it fails, so the program must notice the failure
    // when it writes or flushes, after the run itself went well.
    EXPECT_EQ(run({"--generations", "4", "--csv", "-", "--report"}, "/dev/full"), exitUsage);
    EXPECT_EQ(err(), "halvane-batch: cannot write standard output\n");
    EXPECT_EQ(run({"--help"}, "/dev/full"), exitUsage);
    EXPECT_EQ(err(), "halvane-batch: cannot write standard output\n") << "the usage is lost too";
}

} // namespace
} // namespace halvane
