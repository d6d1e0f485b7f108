/*
 * Argument lists are given to parseBatchOptions, and the fields and the error text it returns are
 * checked; no run is started. A good line leaves the error empty and its values in the options, a
 * bad one gives a single line naming what was wrong. The usage text is held against the parser as
 * well, so a new option has to be added to the parser, the usage and the list here.
 */
#include "batch/batch_options.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace halvane {
namespace {

using Args = std::vector<std::string>;

TEST(BatchOptions, EveryOptionLandsInItsField) {
    // --setup stands between two --set options, and each still lands in its own field. The "-"
    // after --csv is taken as a value although it begins with a dash.
    const ParsedOptions parsed = parseBatchOptions(
        {"--report",  "--set",         "Cities=12", "--setup",   "s.hvn",      "--set",
         "TWOOPT=1",  "--write-setup", "w.hvn",     "--import",  "world.txt",  "--route",
         "route.txt", "--generations", "40",        "--seconds", "2.5",        "--csv",
         "-",         "--best",        "best.txt",  "--threads", "3",          "--trace",
         "t.csv",     "--target",      "7542.5",    "--seed",    "4294967295", "--stall",
         "1.5",       "--checkpoint",  "run.ck",    "--every",   "30",         "--resume",
         "old.ck"});
    ASSERT_EQ(parsed.error, "");
    const BatchOptions& o = parsed.options;
    EXPECT_TRUE(o.report);
    EXPECT_EQ(o.setupFile, "s.hvn");
    // Each setting is split at its '=' into key and value, and the settings keep the order of the
    // line.
    const std::vector<std::pair<std::string, std::string>> sets{{"Cities", "12"}, {"TWOOPT", "1"}};
    EXPECT_EQ(o.sets, sets);
    EXPECT_EQ(o.writeSetupFile, "w.hvn");
    EXPECT_EQ(o.importFile, "world.txt");
    EXPECT_EQ(o.routeFile, "route.txt");
    EXPECT_EQ(o.generations, 40);
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.csvFile, "-");
    EXPECT_EQ(o.bestFile, "best.txt");
    EXPECT_EQ(o.threads, 3);
    EXPECT_EQ(o.traceFile, "t.csv");
    EXPECT_EQ(o.target, 7542.5);
    // The highest seed taken, 2^32 - 1; one more is among the bad lines below.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.stall, 1.5);
    EXPECT_EQ(o.checkpointFile, "run.ck");
    EXPECT_EQ(o.every, 30.0);
    EXPECT_EQ(o.resumeFile, "old.ck");
}

// An option not given leaves its field false in a condition, which lets a caller tell it from one
// that was given.
TEST(BatchOptions, NothingGivenIsNothingSet) {
    const ParsedOptions parsed = parseBatchOptions({});
    EXPECT_EQ(parsed.error, "");
    EXPECT_FALSE(parsed.options.generations || parsed.options.seconds || parsed.options.report ||
                 parsed.options.threads || parsed.options.seed || parsed.options.target ||
                 parsed.options.traceFile);
}

// Help and version are taken where they stand, so that a line being edited
// can be asked for help; an error before them still counts.
TEST(BatchOptions, HelpAndVersionEndTheLine) {
    // In the fourth row parsing stops at --help, so --frobnicate is never looked at; in the fifth
    // --version stands first and help stays unset. In the last row --setup takes the next argument
    // as its value before it could be read as an option.
    const struct {
        Args args;
        bool help, version;
        const char* error;
    } cases[] = {
        {{"--help"}, true, false, ""},
        {{"-h"}, true, false, ""},
        {{"--version"}, false, true, ""},
        {{"--generations", "3", "--help", "--frobnicate"}, true, false, ""},
        {{"--version", "--help"}, false, true, ""},
        {{"--frobnicate", "--help"}, false, false, "unknown option '--frobnicate'"},
        {{"--setup", "--help", "--generations", "2"}, false, false, ""}, // a file named --help
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        const ParsedOptions parsed = parseBatchOptions(c.args);
        EXPECT_EQ(parsed.error, c.error);
        EXPECT_EQ(parsed.options.help, c.help);
        EXPECT_EQ(parsed.options.version, c.version);
    }
}

// Every option of the command line has its line in the usage, and every
// option there is one the parser takes.
TEST(BatchOptions, UsageListsEveryOptionOnALineOfItsOwn) {
    // In the order of the usage text, because the lists are compared element by element.
    const std::vector<std::string> options{
        "--setup",       "--set",      "--write-setup",    "--import",     "--route", "--start",
        "--generations", "--seconds",  "--target",         "--stall",      "--seed",  "--threads",
        "--csv",         "--trace",    "--best",           "--report",     "--tour",  "--solution",
        "--plan",        "--plan-csv", "--operator-stats", "--checkpoint", "--every", "--resume",
        "--help",        "--version"};
    std::vector<std::string> listed;
    // The braces matter: with parentheses in their place the line would declare a function and not
    // a stream.
    std::istringstream usage{std::string(batchUsage())};
    for (std::string line; std::getline(usage, line);) {
        // An option's line starts with exactly two spaces and its dashes; other lines, such as
        // continued descriptions, are passed over. From "  --help, -h" the comma is found at 8,
        // and the 6 characters from 2 on give "--help".
        if (line.starts_with("  --")) {
            listed.push_back(line.substr(2, line.find_first_of(" ,", 2) - 2));
        }
    }
    EXPECT_EQ(listed, options);
    // Each option is tried alone, so one that needs a value fails for lack of it. That is fine
    // here: only the error for an unknown option counts.
    for (const std::string& option : listed) {
        const ParsedOptions parsed = parseBatchOptions({option});
        EXPECT_EQ(parsed.error.find("unknown option"), std::string::npos) << parsed.error;
    }
}

// A command line that must be refused, one for each run of the parameterised test below.
struct BadLine {
    Args args;
    const char* named; // what the message must name
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of BadLine;
// without it a failing case would be shown as raw bytes. Arguments are cut to 20 characters, which
// keeps the names of 128 characters below readable.
void PrintTo(const BadLine& c, std::ostream* os) {
    for (const std::string& a : c.args) {
        *os << a.substr(0, 20) << ' ';
    }
}

class BatchUsageError : public testing::TestWithParam<BadLine> {};

TEST_P(BatchUsageError, NamesTheOption) {
    const ParsedOptions parsed = parseBatchOptions(GetParam().args);
    // Only the option's name is looked for, so the wording of a message can change without
    // touching the table.
    EXPECT_NE(parsed.error.find(GetParam().named), std::string::npos) << parsed.error;
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << "one line";
}

// Several values lie just past a limit: 4294967296 is one above the highest seed, and a name of
// 128 characters is one too long. The thread count 2147483647 still fits 32 bits with a sign, so
// it is refused for its size as a pool and not as a number. Repeating --seed is an error even with
// the same value twice.
INSTANTIATE_TEST_SUITE_P(
    BatchOptions, BatchUsageError,
    testing::Values(
        BadLine{{"--frobnicate"}, "--frobnicate"},
        BadLine{{"world.txt"}, "world.txt"},              // no positional arguments
        BadLine{{"--setup"}, "--setup"},                  // value missing at the end
        BadLine{{"--generations", "0"}, "--generations"}, // N >= 1
        BadLine{{"--generations", "-3"}, "--generations"},
        BadLine{{"--generations", "2.5"}, "--generations"},
        BadLine{{"--generations", "99999999999"}, "--generations"}, // above 32 bits
        BadLine{{"--seconds", "-1"}, "--seconds"}, BadLine{{"--seconds", "nan"}, "--seconds"},
        BadLine{{"--seconds", "5s"}, "--seconds"}, BadLine{{"--stall", "-1"}, "--stall"},
        BadLine{{"--stall", "inf"}, "--stall"},
        BadLine{{"--threads", "0"}, "--threads"}, // N >= 1; absent means every core
        // past four per hardware thread the pool cannot even be made
        BadLine{{"--threads", "100000000"}, "--threads"},
        BadLine{{"--threads", "2147483647"}, "--threads"},
        BadLine{{"--seed", "-1"}, "--seed"}, // a clock reading of 32 bits
        BadLine{{"--seed", "4294967296"}, "--seed"}, BadLine{{"--seed", "12x"}, "--seed"},
        BadLine{{"--seed", "1", "--seed", "1"}, "--seed"}, BadLine{{"--target", "inf"}, "--target"},
        BadLine{{"--target", ""}, "--target"}, BadLine{{"--trace"}, "--trace"},
        BadLine{{"--set", "Cities"}, "--set"}, // no '='
        BadLine{{"--set", "=12"}, "--set"},    // no key
        // the name becomes FileName, which holds 127 characters
        BadLine{{"--import", std::string(128, 'w')}, "--import"},
        BadLine{{"--route", std::string(128, 'r')}, "--route"},
        // which of two values would count is a guess
        BadLine{{"--csv", "a.csv", "--csv", "b.csv"}, "--csv"},
        BadLine{{"--report", "--report"}, "--report"}));

} // namespace
} // namespace halvane
