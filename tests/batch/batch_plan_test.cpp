/*
 * Runs short batches and checks the loading plans they leave behind as JSON and CSV. A test builds
 * an argument list, gives it to runBatch with two string streams, requires exitRun and only then
 * reads the files from its temporary directory. checkPlan holds one plan against its own load
 * list, and the test bodies compare plans with other outputs of the same run: the best value in
 * the CSV, the lengths in the report and the tour file. The route test also writes its own worlds,
 * so that it can measure each route again from the coordinates.
 */
#include "batch/batch_run.h"
#include "support/batch_call.h"
#include "support/plan_boxes.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace halvane {
namespace {

using nlohmann::json;

using test::lastBest;
using test::lines;

// Reads with at(), which throws on an array shorter than three, so a malformed position or size
// ends the test instead of passing as zeros.
std::array<long, 3> triple(const json& value) {
    return {value.at(0).get<long>(), value.at(1).get<long>(), value.at(2).get<long>()};
}

// Checks one plan from its file alone: the boxes lie inside their truck and
// apart, every stop is its city's place on the route, every city's pack is
// either loaded or left exactly once (the depot's in every truck), and the
// load list repeats the loaded packs.
void checkPlan(const json& plan, const std::string& loadList, int cities, bool routing,
               bool packing, bool closed = true) {
    // operator[] starts a count at zero, so a city that no truck mentions fails the final count
    // with 0 instead of being passed over.
    std::map<int, int> seen; // city -> loaded or left count
    // The header row is expected even when no pack is loaded, so a run without packing must still
    // write a list of exactly this one line.
    std::vector<std::string> expectedList{"truck,step,pack,city,stop,x,y,z,dx,dy,dz"};
    for (const json& truck : plan["trucks"]) {
        const auto size = triple(truck["size"]);
        const json& route = truck["route"];
        const json& loaded = truck["loaded"];
        EXPECT_EQ(route.empty(), !routing);
        // An open route may start at any city, so the first place is tied to the depot only for
        // closed ones.
        if (routing && closed) {
            EXPECT_EQ(route[0], 0) << "a closed route starts at the depot";
        }
        for (std::size_t i = 0; i < loaded.size(); ++i) {
            const json& p = loaded[i];
            EXPECT_EQ(p["step"], i + 1);
            EXPECT_EQ(p["pack"], p["city"]);
            const auto at = triple(p["position"]), extent = triple(p["size"]);
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_GE(at[axis], 0);
                // Touching the wall is allowed: in a truck 500 long, a pack of 120 at position 380
                // ends at 500 and passes, while one at 381 fails.
                EXPECT_LE(at[axis] + extent[axis], size[axis]) << "pack " << p["pack"];
            }
            // Comparing only with the packs loaded before this one covers each pair once.
            for (std::size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(test::overlap(test::planBox(loaded[j]), test::planBox(p)))
                    << loaded[j]["pack"] << " and " << p["pack"];
            }
            const int stop = p["stop"];
            // Stop 0 means no place on a route: the depot's pack has it in any run, and the other
            // packs have it when ROUTING is off.
            if (!routing || p["city"] == 0) {
                EXPECT_EQ(stop, 0);
            } else {
                // Stop k is the route's k-th city other than the depot.
                std::vector<int> stops;
                // The depot is dropped wherever it stands, since an open route can pass it midway.
                // Route 2,0,1 gives stops 2,1, so city 1 has stop 2 although it is third on the
                // route.
                std::copy_if(route.begin(), route.end(), std::back_inserter(stops),
                             [](int city) { return city != 0; });
                ASSERT_LT(stop - 1, static_cast<int>(stops.size()));
                EXPECT_GT(stop, 0);
                EXPECT_EQ(stops[static_cast<std::size_t>(stop - 1)], p["city"]);
            }
            ++seen[p["city"].get<int>()];
            char line[128];
            // Builds the row in the header's column order. The step is taken from the loop rather
            // than from the plan, so the list must number the packs 1, 2, 3 within each truck.
            std::snprintf(line, sizeof line, "%d,%zu,%d,%d,%d,%ld,%ld,%ld,%ld,%ld,%ld",
                          truck["truck"].get<int>(), i + 1, p["pack"].get<int>(),
                          p["city"].get<int>(), stop, at[0], at[1], at[2], extent[0], extent[1],
                          extent[2]);
            expectedList.push_back(line);
        }
        // Loaded and left packs share one count: a pack that is in both lists, or in two trucks,
        // reaches 2 and fails below.
        for (const json& left : truck["left"]) {
            ++seen[left.get<int>()];
        }
    }
    if (packing) {
        // The depot's pack rides in every truck, so with two trucks city 0 must be counted twice
        // and the others once.
        const int trucks = static_cast<int>(plan["trucks"].size());
        for (int c = 0; c < cities; ++c) {
            EXPECT_EQ(seen[c], c == 0 ? trucks : 1) << "city " << c;
        }
    } else {
        EXPECT_TRUE(seen.empty());
    }
    // Comparing the whole lists also catches extra rows and rows in another order, which a search
    // for single lines would let through.
    EXPECT_EQ(lines(loadList), expectedList);
}

TEST(BatchPlanTest, ThePlanFileHoldsAValidLoadingOfTheBestPlan) {
    const struct {
        std::vector<std::string> sets;
        // Must repeat the number in the case's Cities setting, because checkPlan counts the packs
        // of cities 0 to cities - 1.
        int cities;
        // What the settings amount to once the defaults are applied: ROUTING is on unless a case
        // clears it, and PACKING is off unless a case sets it.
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
        // The trace names the first two settings, so a case needs at least two.
        SCOPED_TRACE(c.sets.front() + " " + c.sets[1]);
        // A new directory for each case, so a plan written by an earlier case can't be read in
        // place of this one's.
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
        EXPECT_EQ(plan["fitness"].get<long long>(), lastBest(dir.read("run.csv")));
        // A route counts as closed unless the case holds the exact text RET2DEP=0. A case that
        // clears the flag in another way would be checked as closed.
        checkPlan(plan, dir.read("plan.csv"), c.cities, c.routing, c.packing,
                  std::count(c.sets.begin(), c.sets.end(), "RET2DEP=0") == 0);
        // Each truck's length is the report's.
        for (const json& truck : plan["trucks"]) {
            char line[96];
            // The report rounds to four decimals while the plan keeps more, so the plan's value is
            // rounded the same way before the search: 12.34567 is looked for as 12.3457.
            std::snprintf(line, sizeof line, "Truck: %d Length: %.4f\n", truck["truck"].get<int>(),
                          truck["length"].get<double>());
            EXPECT_NE(out.str().find(line), std::string::npos) << line;
        }
    }
}

// A native world of `n` cities at scattered coordinates, each with a pack of
// its own size, under a 500 x 300 x 300 truck.
std::string scatteredWorld(int n) {
    std::string text = std::to_string(n) + "\n";
    // The fixed seed makes repeated calls with the same n give the same text, so the cases built
    // from 30 cities differ only in their settings.
    uint32_t state = 12345;
    auto next = [&state](int range) {
        state = state * 1103515245u + 12345u;
        // Takes the upper 16 bits, because the low bits of a generator that wraps at a power of
        // two repeat after few steps. The result lies in 0 to range - 1.
        return static_cast<int>((state >> 16) % static_cast<uint32_t>(range));
    };
    for (int c = 0; c < n; ++c) {
        text += std::to_string(next(1000)) + " " + std::to_string(next(1000)) + "\n";
    }
    // The second half repeats the count, then gives the truck's size and the depot's pack, which
    // has no size and no penalty. The loop below therefore starts at city 1.
    text += std::to_string(n) + "\n500 300 300\n0 0 0 0\n";
    for (int c = 1; c < n; ++c) {
        // Sides run from 40 to 159, so each pack alone fits the truck in any orientation. The last
        // number, 500 to 3499, is the penalty for leaving the pack behind.
        text += std::to_string(40 + next(120)) + " " + std::to_string(40 + next(120)) + " " +
                std::to_string(40 + next(120)) + " " + std::to_string(500 + next(3000)) + "\n";
    }
    return text;
}

// The coordinates of a native world file's cities.
std::vector<std::array<double, 2>> coordinatesOf(const std::string& world) {
    // Reads the count and that many pairs and stops there, so it serves worlds with and without a
    // pack section.
    std::istringstream in(world);
    int n = 0;
    in >> n;
    std::vector<std::array<double, 2>> at(static_cast<std::size_t>(n));
    for (auto& xy : at) {
        in >> xy[0] >> xy[1];
    }
    return at;
}

// Every output describes the route that was measured: each truck's route,
// walked in the plan's order (closed under RET2DEP), gives its length, and its
// stops count the route's cities other than the depot in that order, which is
// the order DELIVERY loads by.
TEST(BatchPlanTest, ThePlanIsTheRouteThatWasMeasured) {
    // Five cities on a line, with the depot at 1000 between city 1 at 0 and city 2 at 2000. The
    // shortest open route runs from end to end, 4000 long, and passes the depot on its way;
    // starting at the depot would cost 5000. The shortest closed route is 8000.
    const std::string line = "5\n1000 0\n0 0\n2000 0\n3000 0\n4000 0\n";
    const struct {
        std::string world;
        std::vector<std::string> sets;
        // Has to agree with RET2DEP in the settings, since it decides whether the way back is
        // added to the length.
        bool closed;
    } cases[] = {
        {line, {"Trucks=1", "RET2DEP=0", "TWOOPT=1"}, false},
        {line, {"Trucks=1", "TWOOPT=1"}, true},
        {scatteredWorld(30), {"Trucks=2", "PACKING=1", "RET2DEP=0", "TWOOPT=1"}, false},
        {scatteredWorld(30),
         {"Trucks=2", "PACKING=1", "RET2DEP=0", "DELIVERY=1", "TWOOPT=1", "OrOpt=2"},
         false},
        {scatteredWorld(30), {"Trucks=2", "PACKING=1", "DELIVERY=1", "TWOOPT=1"}, true},
    };
    for (const auto& c : cases) {
        std::string trace;
        for (const std::string& set : c.sets) {
            trace += set + " ";
        }
        SCOPED_TRACE(trace);
        const test::TempDir dir;
        const auto at = coordinatesOf(c.world);
        std::vector<std::string> args{"--import",
                                      dir.write("world.txt", c.world),
                                      "--generations",
                                      "20",
                                      "--report",
                                      "--plan",
                                      dir.path("plan.json"),
                                      "--plan-csv",
                                      dir.path("plan.csv"),
                                      "--tour",
                                      dir.path("best.tour")};
        for (const std::string& set : c.sets) {
            args.insert(args.end(), {"--set", set});
        }
        std::ostringstream out, err;
        ASSERT_EQ(runBatch(args, out, err, false), exitRun) << err.str();
        const json plan = json::parse(dir.read("plan.json"));
        std::vector<int> tourFile;
        for (const std::string& entry : lines(dir.read("best.tour"))) {
            // Keeps the lines that start with a digit, which leaves out header words and an end
            // mark such as -1. The cast is needed because isdigit is undefined for negative char
            // values.
            if (!entry.empty() && std::isdigit(static_cast<unsigned char>(entry[0]))) {
                // The tour file counts cities from 1 and the plan from 0: entry 3 is city 2.
                tourFile.push_back(std::stoi(entry) - 1);
            }
        }
        std::vector<int> routes;
        for (const json& truck : plan["trucks"]) {
            const std::vector<int> route = truck["route"];
            routes.insert(routes.end(), route.begin(), route.end());
            double length = 0.0;
            // A closed route of 5 cities has 5 legs, the last one wrapping to the start through
            // the modulo; an open one has 4. Writing i + 1 on the left avoids size() - 1, which
            // would wrap round for an empty route.
            for (std::size_t i = 0; i + 1 < route.size() + (c.closed ? 1 : 0); ++i) {
                const auto& a = at[static_cast<std::size_t>(route[i])];
                const auto& b = at[static_cast<std::size_t>(route[(i + 1) % route.size()])];
                length += std::hypot(a[0] - b[0], a[1] - b[1]);
            }
            EXPECT_NEAR(truck["length"].get<double>(), length, 1e-6) << truck["route"];
            for (const json& p : truck["loaded"]) {
                const int city = p["city"];
                // The stop is counted afresh from the route: the cities other than the depot up to
                // and including this one. The city has to be found first, because on + 1 is
                // invalid at the end.
                const auto on = std::find(route.begin(), route.end(), city);
                ASSERT_NE(on, route.end()) << "city " << city;
                const auto stop =
                    city == 0 ? 0
                              : std::count_if(route.begin(), on + 1, [](int k) { return k != 0; });
                EXPECT_EQ(p["stop"].get<long>(), stop) << "city " << city;
            }
        }
        // The tour is compared with the routes of all trucks joined in the plan's order, including
        // the depot wherever it stands.
        if (!c.closed) {
            EXPECT_EQ(tourFile, routes) << "the tour file lists the routes as the plan does";
        }
        // Packing is read from the second setting, so a case that packs must keep PACKING=1 in
        // that place.
        checkPlan(plan, dir.read("plan.csv"), static_cast<int>(at.size()), true,
                  c.sets[1] == "PACKING=1", c.closed);
    }
}

// The file's keys come in a fixed order and its numbers as integers.
TEST(BatchPlanTest, TheJsonKeepsItsKeyOrderAndIntegers) {
    const test::TempDir dir;
    const std::string world = dir.write("world.txt", "3\n500 500\n100 200\n900 850\n"
                                                     "3\n500 300 300\n0 0 0 0\n120 80 60 30000\n"
                                                     "75 75 140 30000\n");
    std::ostringstream out, err;
    ASSERT_EQ(runBatch({"--set", "PACKING=1", "--import", world, "--generations", "3", "--plan",
                        dir.path("plan.json")},
                       out, err, false),
              exitRun)
        << err.str();
    // The raw text is kept beside the parsed plan: key order is visible only in the text, number
    // types only after parsing.
    const std::string text = dir.read("plan.json");
    const json plan = json::parse(text);
    EXPECT_LT(text.find("\"fitness\""), text.find("\"trucks\""));
    const json& truck = plan["trucks"][0];
    // A parsed object sorts its keys, so the order is read from the text.
    const std::vector<std::string> order{"\"truck\"", "\"size\"",   "\"length\"",
                                         "\"route\"", "\"loaded\"", "\"left\""};
    // Comparing neighbours is enough to fix the whole order. Packs have a size key too, but find
    // returns the first match, which is the truck's as long as it stands before the loaded list.
    for (std::size_t i = 1; i < order.size(); ++i) {
        EXPECT_LT(text.find(order[i - 1]), text.find(order[i])) << order[i];
    }
    EXPECT_TRUE(plan["fitness"].is_number_integer());
    EXPECT_EQ(truck["size"], json::parse("[500, 300, 300]"));
    // The parser makes a number a float only if it is written with a point or an exponent, so a
    // length of 5 has to appear as 5.0.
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
