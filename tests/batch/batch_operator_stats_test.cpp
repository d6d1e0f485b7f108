#include "batch/batch_run.h"
#include "engine/move_table.h"
#include "engine/operator_table.h"
#include "support/batch_call.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace halvane {
namespace {

using test::Args;
using test::batch;
using test::lines;
using test::Outcome;

using Fields = std::vector<std::string>;

Fields fields(const std::string& line) {
    Fields result;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) {
        result.push_back(field);
    }
    return result;
}

// The statistics' lines by name, each without its name and time.
struct Table {
    std::vector<std::string> names;
    std::map<std::string, Fields> rows;

    long long count(const std::string& name, int column) const {
        return std::stoll(rows.at(name)[static_cast<std::size_t>(column)]);
    }
};

constexpr int applications = 1;
constexpr int childImprovements = 2;
constexpr int bestImprovements = 3;

Table table(const std::string& csv) {
    Table t;
    const std::vector<std::string> all = lines(csv);
    for (std::size_t i = 1; i < all.size(); ++i) {
        Fields f = fields(all[i]);
        t.names.push_back(f.front());
        f.pop_back(); // the milliseconds vary from run to run
        t.rows[f.front()] = Fields(f.begin() + 1, f.end());
    }
    return t;
}

Args withSettings(Args args, const Args& settings) {
    for (const std::string& setting : settings) {
        args.insert(args.end(), {"--set", setting});
    }
    return args;
}

class BatchOperatorStats : public testing::Test {
protected:
    // Runs with --operator-stats and returns the file.
    std::string statsOf(const Args& settings, const char* generations, const char* threads = "1") {
        const Outcome o = batch(withSettings({"--generations", generations, "--threads", threads,
                                              "--operator-stats", dir.path("stats.csv")},
                                             settings));
        EXPECT_EQ(o.status, exitRun) << o.err;
        return dir.read("stats.csv");
    }

    test::TempDir dir;
};

// A header, then a line for each crossover and mutation in the operator
// table's order and each move in the move table's, every count a whole number
// and the time a decimal. A line listed only once applied comes when its
// operator runs.
TEST_F(BatchOperatorStats, TheFileHasALinePerOperatorAndMove) {
    const struct {
        const char* name;
        Args settings;
        std::string_view listed; // the one line listed only once applied that comes
    } cases[] = {
        {"defaults", {}, ""},
        {"EAX", {"EAX=5"}, "EAX"},
        {"Split in a fleet", {"Split=5", "Fleet=3", "PACKING=0"}, "Split"},
        {"Eliminate in a fleet", {"Eliminate=5", "Fleet=3", "PACKING=0"}, "Eliminate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string csv = statsOf(c.settings, "3");
        const std::vector<std::string> all = lines(csv);
        ASSERT_FALSE(all.empty());
        EXPECT_EQ(all.front(), "name,kind,applications,child_improvements,best_improvements,"
                               "milliseconds");
        std::vector<std::string> expected;
        for (const OperatorRow& row : operatorTable) {
            if (row.listedWhenApplied && row.name != c.listed) {
                continue;
            }
            if (row.use == OperatorUse::Crossover) {
                expected.push_back(std::string(row.name) + ",crossover");
            } else if (row.use == OperatorUse::Mutation) {
                expected.push_back(std::string(row.name) + ",mutation");
            }
        }
        for (const MoveRow& row : moveTable) {
            expected.push_back(std::string(row.name) + ",move");
        }
        std::vector<std::string> seen;
        for (std::size_t i = 1; i < all.size(); ++i) {
            const Fields f = fields(all[i]);
            ASSERT_EQ(f.size(), 6u) << all[i];
            seen.push_back(f[0] + "," + f[1]);
            for (int column = 2; column < 5; ++column) {
                EXPECT_EQ(f[static_cast<std::size_t>(column)].find_first_not_of("0123456789"),
                          std::string::npos)
                    << all[i];
            }
            EXPECT_EQ(f[5].find_first_not_of("0123456789."), std::string::npos) << all[i];
            EXPECT_EQ(f[5].size() - f[5].find('.'), 4u) << all[i];
        }
        EXPECT_EQ(seen, expected);
        EXPECT_TRUE(csv.ends_with("\n"));
    }
}

// With every rate 0 but Inversion's and no route passes, Inversion makes all
// the children: its rate in each of the generations after genesis's. Nothing
// else runs, and no child counts as improving without improving on its parent.
TEST_F(BatchOperatorStats, OnlyInversionMakesTheChildren) {
    Args settings{"OrOpt=0", "Inversion=12"};
    for (const OperatorRow& row : operatorTable) {
        if (row.hasRate() && row.name != "Inversion") {
            settings.push_back(std::string(row.name) + "=0");
        }
    }
    const Table t = table(statsOf(settings, "6"));
    for (const std::string& name : t.names) {
        SCOPED_TRACE(name);
        if (name == "Inversion") {
            EXPECT_EQ(t.count(name, applications), 12 * 5);
            EXPECT_GT(t.count(name, childImprovements), 0);
            EXPECT_LE(t.count(name, childImprovements), t.count(name, applications));
            EXPECT_LE(t.count(name, bestImprovements), t.count(name, childImprovements));
        } else {
            EXPECT_EQ(t.rows.at(name), (Fields{t.rows.at(name)[0], "0", "0", "0"}));
        }
    }
}

// Runs on every kind of operator and move: children made, members changed in
// place, route passes, moves between trucks, the heuristic's packings now
// and in the evaluation's loop.
const std::vector<Args> busyScenarios{
    {"Cities=40", "Trucks=2", "PACKING=1", "TWOOPT=1", "OrOpt=2", "CROSSOPT=1", "PACKMOVE=1",
     "HeuristicPack=5"},
    {"Cities=40", "Trucks=2", "PACKING=1", "DESTRMUT=1", "HeuristicPack=16384", "TAP=8000"},
    {"Cities=40", "Trucks=3", "PACKING=1", "HeuristicPack=6", "CROSSOPT=1", "Ruin=5"},
};

TEST_F(BatchOperatorStats, CountsAreTheSameForEveryThreadCount) {
    for (const Args& settings : busyScenarios) {
        SCOPED_TRACE(settings.back());
        const Table one = table(statsOf(settings, "5", "1"));
        const Table three = table(statsOf(settings, "5", "3"));
        EXPECT_EQ(one.rows, three.rows);
        long long moved = 0;
        for (const MoveRow& row : moveTable) {
            moved += one.count(std::string(row.name), applications);
        }
        EXPECT_GT(moved, 0) << "the moves are counted";
    }
}

// Every other output is the same bytes with the option as without it.
TEST_F(BatchOperatorStats, TheOtherOutputsStayTheSame) {
    for (const Args& settings : busyScenarios) {
        SCOPED_TRACE(settings.back());
        const auto run = [&](bool stats) {
            Args args{"--generations",
                      "5",
                      "--threads",
                      "3",
                      "--csv",
                      "-",
                      "--report",
                      "--best",
                      dir.path("best"),
                      "--plan",
                      dir.path("plan"),
                      "--plan-csv",
                      dir.path("plan.csv")};
            if (stats) {
                args.insert(args.end(), {"--operator-stats", dir.path("stats.csv")});
            }
            const Outcome o = batch(withSettings(args, settings));
            EXPECT_EQ(o.status, exitRun) << o.err;
            return o.out + o.err + dir.read("best") + dir.read("plan") + dir.read("plan.csv");
        };
        EXPECT_EQ(run(true), run(false));
    }
}

// The file is checked before genesis like the other outputs, and refused
// when another output names it too.
TEST_F(BatchOperatorStats, AnUnwritableOrSharedFileIsRefusedBeforeGenesis) {
    const Outcome missing =
        batch({"--generations", "2", "--operator-stats", dir.path("none/stats.csv")});
    EXPECT_EQ(missing.status, exitUsage);
    EXPECT_EQ(missing.err, "halvane-batch: --operator-stats: cannot write '" +
                               dir.path("none/stats.csv") + "'\n");
    EXPECT_EQ(missing.out, "");

    const std::string file = dir.path("out.csv");
    const Outcome shared = batch({"--generations", "2", "--csv", file, "--operator-stats", file});
    EXPECT_EQ(shared.status, exitUsage);
    EXPECT_EQ(shared.err, "halvane-batch: --csv '" + file + "' and --operator-stats '" + file +
                              "' are the same file\n");
    EXPECT_EQ(dir.names(), std::vector<std::string>{});
}

} // namespace
} // namespace halvane
