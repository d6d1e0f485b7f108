/*
 * Runs the batch program's entry function in-process and checks the plan files it writes against
 * each other and against the run's CSV and report. checkPlan holds the rules of a valid loading
 * and rebuilds the expected load list from the JSON; the first test feeds it runs with different
 * halves switched on. The second test uses a small imported world to fix the layout and number
 * types of the JSON.
 */
#include "batch/batch_run.h"
#include "support/batch_call.h"
#include "support/plan_boxes.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace halvane {
namespace {

using nlohmann::json;

using test::lastBest;
using test::lines;

// Used for sizes and positions alike; at() throws on an array that is too short, so a missing
// coordinate fails the test instead of passing as some value.
std::array<long, 3> triple(const json& value) {
    return {value.at(0).get<long>(), value.at(1).get<long>(), value.at(2).get<long>()};
}

// Checks one plan from its file alone: the boxes lie inside their truck and
// apart, every stop is its city's place on the route, every city's pack is
// either loaded or left exactly once (the depot's in every truck), and the
// load list repeats the loaded packs.
void checkPlan(const json& plan, const std::string& loadList, int cities, bool routing,
               bool packing) {
    std::map<int, int> seen; // city -> loaded or left count
    // Starts with the header line and gains one line per loaded pack, so the final comparison
    // covers the whole load list, including its order.
    std::vector<std::string> expectedList{"truck,step,pack,city,stop,x,y,z,dx,dy,dz"};
    for (const json& truck : plan["trucks"]) {
        const auto size = triple(truck["size"]);
        const json& route = truck["route"];
        const json& loaded = truck["loaded"];
        EXPECT_EQ(route.empty(), !routing);
        if (routing) {
            EXPECT_EQ(route[0], 0) << "the route starts at the depot";
        }
        for (std::size_t i = 0; i < loaded.size(); ++i) {
            const json& p = loaded[i];
            // Steps count from 1 in loading order while the array index counts from 0.
            EXPECT_EQ(p["step"], i + 1);
            EXPECT_EQ(p["pack"], p["city"]);
            const auto at = triple(p["position"]), extent = triple(p["size"]);
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_GE(at[axis], 0);
                // Touching the wall is allowed: in a truck 500 long, a box at 420 with a length of
                // 80 ends at 500 and passes.
                EXPECT_LE(at[axis] + extent[axis], size[axis]) << "pack " << p["pack"];
            }
            // Comparing with the earlier packs alone meets each pair once: three packs make 0 + 1
            // + 2 = 3 comparisons.
            for (std::size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(test::overlap(test::planBox(loaded[j]), test::planBox(p)))
                    << loaded[j]["pack"] << " and " << p["pack"];
            }
            const int stop = p["stop"];
            // The depot's pack carries stop 0, and so does each pack when there is no route to
            // refer to.
            if (!routing || p["city"] == 0) {
                EXPECT_EQ(stop, 0);
            } else {
                // A stop is an index into the route, so a value past its end leaves the function
                // here, before it is used to look up the city. ASSERT_LT can do this because
                // checkPlan returns void.
                ASSERT_LT(stop, static_cast<int>(route.size()));
                EXPECT_GT(stop, 0);
                EXPECT_EQ(route[static_cast<std::size_t>(stop)], p["city"]);
            }
            ++seen[p["city"].get<int>()];
            char line[128];
            // Rebuilds the load list's row from the JSON values in the column order of the header
            // above.
            std::snprintf(line, sizeof line, "%d,%zu,%d,%d,%d,%ld,%ld,%ld,%ld,%ld,%ld",
                          truck["truck"].get<int>(), i + 1, p["pack"].get<int>(),
                          p["city"].get<int>(), stop, at[0], at[1], at[2], extent[0], extent[1],
                          extent[2]);
            expectedList.push_back(line);
        }
        for (const json& left : truck["left"]) {
            // Left packs are listed as bare city numbers and share the counter with the loaded
            // ones, so a pack that is both loaded and left counts 2 and fails below.
            ++seen[left.get<int>()];
        }
    }
    if (packing) {
        const int trucks = static_cast<int>(plan["trucks"].size());
        for (int c = 0; c < cities; ++c) {
            // With 2 trucks the depot must count 2 and any other city 1. Looking up a city that
            // was never seen yields 0, which fails as well.
            EXPECT_EQ(seen[c], c == 0 ? trucks : 1) << "city " << c;
        }
    } else {
        EXPECT_TRUE(seen.empty());
    }
    EXPECT_EQ(lines(loadList), expectedList);
}

TEST(BatchPlanTest, ThePlanFileHoldsAValidLoadingOfTheBestPlan) {
    // The columns after the settings repeat what those settings ask for, because checkPlan is told
    // what to expect instead of reading it from the plan. Each row needs at least two settings,
    // since the trace message prints the first two.
    const struct {
        std::vector<std::string> sets;
        int cities;
        bool routing, packing;
    } cases[] = {
        {{"Cities=40", "Trucks=2", "PACKING=1"}, 40, true, true},
        {{"Cities=90", "Trucks=4", "PACKING=1", "TruckSize=400,250,200"}, 90, true, true},
        {{"Cities=60", "Trucks=3", "PACKING=1", "HeuristicPack=20", "TWOOPT=1"}, 60, true, true},
        {{"Cities=128", "Trucks=2", "PACKING=1", "ROUTING=0", "HeuristicPack=10"},
         128,
         false,
         true},
        {{"Cities=25", "Trucks=2", "REALIGN=1", "RET2DEP=0"}, 25, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sets.front() + " " + c.sets[1]);
        // A new directory for each case keeps the files of an earlier run from being read as this
        // one's.
        const test::TempDir dir;
        std::vector<std::string> args{"--generations",
                                      "15",
                                      "--report",
                                      "--csv",
                                      dir.path("run.csv"),
                                      "--plan",
                                      dir.path("plan.json"),
                                      "--plan-csv",
                                      dir.path("plan.csv")};
        for (const std::string& set : c.sets) {
            args.insert(args.end(), {"--set", set});
        }
        std::ostringstream out, err;
        ASSERT_EQ(runBatch(args, out, err, false), exitRun) << err.str();
        const json plan = json::parse(dir.read("plan.json"));
        // Ties the plan to the end of the run: its fitness must equal the last best value in the
        // CSV.
        EXPECT_EQ(plan["fitness"].get<long long>(), lastBest(dir.read("run.csv")));
        checkPlan(plan, dir.read("plan.csv"), c.cities, c.routing, c.packing);
        // Each truck's length is the report's.
        for (const json& truck : plan["trucks"]) {
            char line[96];
            // Formats the JSON's length as the report does, with four decimals; the line break at
            // the end keeps a longer number from matching by its beginning.
            std::snprintf(line, sizeof line, "Truck: %d Length: %.4f\n", truck["truck"].get<int>(),
                          truck["length"].get<double>());
            EXPECT_NE(out.str().find(line), std::string::npos) << line;
        }
    }
}

// The file's keys come in a fixed order and its numbers as integers.
TEST(BatchPlanTest, TheJsonKeepsItsKeyOrderAndIntegers) {
    const test::TempDir dir;
    // The line "500 300 300" comes back below as the truck's size, the line of zeros is the
    // depot's empty pack, and 30000 is the penalty that makes leaving a pack behind a bad choice.
    const std::string world = dir.write("world.txt", "3\n500 500\n100 200\n900 850\n"
                                                     "3\n500 300 300\n0 0 0 0\n120 80 60 30000\n"
                                                     "75 75 140 30000\n");
    std::ostringstream out, err;
    ASSERT_EQ(runBatch({"--set", "PACKING=1", "--import", world, "--generations", "3", "--plan",
                        dir.path("plan.json")},
                       out, err, false),
              exitRun)
        << err.str();
    const std::string text = dir.read("plan.json");
    const json plan = json::parse(text);
    EXPECT_LT(text.find("\"fitness\""), text.find("\"trucks\""));
    const json& truck = plan["trucks"][0];
    // A parsed object sorts its keys, so the order is read from the text.
    const std::vector<std::string> order{"\"truck\"", "\"size\"",   "\"length\"",
                                         "\"route\"", "\"loaded\"", "\"left\""};
    // Comparing neighbours is enough to fix the whole order: six keys take five comparisons.
    for (std::size_t i = 1; i < order.size(); ++i) {
        EXPECT_LT(text.find(order[i - 1]), text.find(order[i])) << order[i];
    }
    // A value written as 5.0 would parse as a float and fail here, even though it is a whole
    // number.
    EXPECT_TRUE(plan["fitness"].is_number_integer());
    EXPECT_EQ(truck["size"], json::parse("[500, 300, 300]"));
    EXPECT_TRUE(truck["length"].is_number_float());
    // Penalties far above the route keep every pack loaded.
    EXPECT_EQ(truck["route"].size(), 3u);
    ASSERT_EQ(truck["loaded"].size(), 3u) << "the depot's empty pack is loaded too";
    for (const json& p : truck["loaded"]) {
        EXPECT_TRUE(p["position"][0].is_number_integer());
        EXPECT_TRUE(p["size"][2].is_number_integer());
    }
    EXPECT_TRUE(truck["left"].empty());
}

} // namespace
} // namespace halvane
