#include "params/setup_file.h"
#include "soak/soak_case.h"
#include "support/batch_call.h"
#include "support/plan_boxes.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace halvane {
namespace {

using nlohmann::json;
using test::lastBest;
using test::shared;

// A box of the plan file with its stop and pack.
struct Box : test::PlanBox {
    int stop;
    int pack;
};

// Whether `late` stands between `early` and the door (x up) or above it.
bool inTheWay(const Box& late, const Box& early) {
    return (late.at[0] >= early.end(0) && shared(late, early, 1) > 0 &&
            shared(late, early, 2) > 0) ||
           (late.at[2] >= early.end(2) && shared(late, early, 0) > 0 && shared(late, early, 1) > 0);
}

struct Rules {
    bool support = false;
    int share = 0;
    bool delivery = false;
};

// What the check looked at, so that a run of empty plans cannot pass for one.
struct Seen {
    int boxes = 0;
    int raised = 0;
    int stopPairs = 0;
    int routes = 0;
    int openRoutes = 0;
};

// Checks a plan from its file alone: every loaded box inside its truck and
// apart from the others, and the loading rules that were set.
void checkTrucks(const json& plan, const Rules& rules, Seen& seen) {
    for (const json& truck : plan.at("trucks")) {
        const json& size = truck.at("size");
        std::vector<Box> boxes;
        for (const json& p : truck.at("loaded")) {
            boxes.push_back({test::planBox(p), p.at("stop").get<int>(), p.at("pack").get<int>()});
        }
        const std::string where = "truck " + std::to_string(truck.at("truck").get<int>());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Box& b = boxes[i];
            ++seen.boxes;
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_GE(b.at[axis], 0) << where << " pack " << b.pack;
                EXPECT_GE(b.size[axis], 0) << where << " pack " << b.pack;
                EXPECT_LE(b.end(axis), size.at(axis).get<long>()) << where << " pack " << b.pack;
            }
            for (std::size_t j = 0; j < i; ++j) {
                const Box& o = boxes[j];
                EXPECT_FALSE(test::overlap(b, o))
                    << where << " packs " << o.pack << " and " << b.pack << " overlap";
            }
            if (rules.support && b.at[2] > 0) {
                ++seen.raised;
                long resting = 0;
                for (const Box& o : boxes) {
                    if (o.size[2] > 0 && o.end(2) == b.at[2]) {
                        resting += shared(b, o, 0) * shared(b, o, 1);
                    }
                }
                EXPECT_GE(resting * 100, b.size[0] * b.size[1] * rules.share)
                    << where << " pack " << b.pack << " is not supported";
            }
            if (rules.delivery) {
                for (const Box& o : boxes) {
                    if (b.stop < o.stop) {
                        ++seen.stopPairs;
                        EXPECT_FALSE(inTheWay(o, b))
                            << where << " pack " << o.pack << " (stop " << o.stop
                            << ") is in the way of pack " << b.pack << " (stop " << b.stop << ")";
                    }
                }
            }
        }
    }
}

// Reads the routes of a labelled best.txt: each truck's cities as coordinates.
std::vector<std::vector<std::array<double, 2>>> bestRoutes(const std::string& best) {
    std::vector<std::vector<std::array<double, 2>>> routes;
    bool inRoute = false;
    for (const std::string& line : test::lines(best)) {
        if (line.rfind("Truck: ", 0) == 0) {
            routes.emplace_back();
            inRoute = false;
        } else if (line.rfind("Routelength: ", 0) == 0) {
            inRoute = true;
        } else if (inRoute && !line.empty() &&
                   (std::isdigit(static_cast<unsigned char>(line[0])) || line[0] == '-')) {
            std::istringstream in(line);
            std::array<double, 2> xy{};
            in >> xy[0] >> xy[1];
            routes.back().push_back(xy);
        } else {
            inRoute = false;
        }
    }
    return routes;
}

// The routes of the plan file are the ones measured, which best.txt lists as
// coordinates in their stored order: an open route is listed as the plan
// gives it, so the depot stands where the plan's routes say in every truck;
// each truck's stops count its route's cities other than the depot in order
// (a closed route starting at the depot); and without a distance table its
// length is that of the listed route, walked open or closed as RET2DEP says.
void checkRoutes(const json& plan, const std::string& best, bool closed, bool euclidean,
                 Seen& seen) {
    const auto measured = bestRoutes(best);
    ASSERT_EQ(measured.size(), plan.at("trucks").size());
    std::vector<std::array<double, 2>> depots;
    for (std::size_t t = 0; t < measured.size(); ++t) {
        const json& truck = plan.at("trucks")[t];
        const std::vector<int> route = truck.at("route");
        ASSERT_EQ(route.size(), measured[t].size()) << "truck " << t + 1;
        if (closed && !route.empty()) {
            EXPECT_EQ(route.front(), 0) << "truck " << t + 1;
        }
        const auto depot = std::find(route.begin(), route.end(), 0);
        if (!closed && depot != route.end()) {
            depots.push_back(measured[t][static_cast<std::size_t>(depot - route.begin())]);
            EXPECT_EQ(depots.back(), depots.front()) << "the depot of truck " << t + 1;
        }
        std::vector<int> stopOf(route.empty() ? 0
                                              : *std::max_element(route.begin(), route.end()) + 1);
        int stop = 0;
        for (const int city : route) {
            stopOf[static_cast<std::size_t>(city)] = city == 0 ? 0 : ++stop;
        }
        for (const json& p : truck.at("loaded")) {
            const int city = p.at("city");
            if (city != 0 && static_cast<std::size_t>(city) < stopOf.size()) {
                EXPECT_EQ(p.at("stop").get<int>(), stopOf[static_cast<std::size_t>(city)])
                    << "truck " << t + 1 << " city " << city;
            }
        }
        if (!euclidean) {
            continue;
        }
        const auto& at = measured[t];
        double length = 0.0;
        for (std::size_t i = 0; i + 1 < at.size(); ++i) {
            length += std::hypot(at[i + 1][0] - at[i][0], at[i + 1][1] - at[i][1]);
        }
        if (closed && !at.empty()) {
            length += std::hypot(at.back()[0] - at[0][0], at.back()[1] - at[0][1]);
        }
        EXPECT_NEAR(truck.at("length").get<double>(), length, 1e-6) << "truck " << t + 1;
        ++seen.routes;
        seen.openRoutes += closed ? 0 : 1;
    }
}

// The plan checks' overlap: boxes that share room, however little, and no
// others (touching, apart, or with an empty edge).
TEST(PlanCheck, BoxesOverlapWhenTheyShareRoom) {
    const struct {
        test::PlanBox a;
        test::PlanBox b;
        bool overlap;
    } cases[] = {
        {{{0, 0, 0}, {10, 10, 10}}, {{5, 5, 5}, {10, 10, 10}}, true},
        {{{0, 0, 0}, {10, 10, 10}}, {{9, 9, 9}, {1, 1, 1}}, true},
        {{{0, 0, 0}, {10, 10, 10}}, {{2, 2, 2}, {3, 3, 3}}, true},
        {{{0, 0, 0}, {10, 10, 10}}, {{10, 0, 0}, {5, 5, 5}}, false},
        {{{0, 0, 0}, {10, 10, 10}}, {{0, 10, 0}, {5, 5, 5}}, false},
        {{{0, 0, 0}, {10, 10, 10}}, {{0, 0, 10}, {5, 5, 5}}, false},
        {{{0, 0, 0}, {10, 10, 10}}, {{3, 3, 12}, {5, 5, 5}}, false},
        {{{0, 0, 0}, {10, 10, 10}}, {{3, 3, 3}, {0, 4, 4}}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(test::overlap(c.a, c.b), c.overlap)
            << c.b.at[0] << "," << c.b.at[1] << "," << c.b.at[2] << " size " << c.b.size[0];
        EXPECT_EQ(test::overlap(c.b, c.a), c.overlap) << "the other way round";
    }
}

// Parameter sets of the soak's kind, with packing on and the loading rules
// set in turn, run by the built halvane-batch; only its plan file and CSV are
// read back.
TEST(PlanCheck, TheLoadingPlanKeepsEveryRuleThatWasSet) {
    Seen seen;
    int runs = 0;
    for (uint16_t seed = 1; seed <= 32; ++seed) {
        halvane::Setup setup = soak::drawSetup(seed, 40);
        setup.setFlags(flag::PACKING);
        setup.clearFlags(flag::SUPPORT | flag::DELIVERY);
        const uint32_t rules[] = {0, flag::SUPPORT, flag::SUPPORT | flag::DELIVERY, flag::DELIVERY};
        setup.setFlags(rules[seed % 4]);
        // Mostly both halves, RET2DEP as drawn, and best.txt in its labelled form
        // for the routes' check.
        if (seed % 4 != 1) {
            setup.setFlags(flag::ROUTING);
        }
        setup.clearFlags(flag::LISP);
        // Trucks of ordinary sizes, so that packs are loaded and stacked.
        if (seed % 2 == 0) {
            setup.setTruckSize({500, 300, 300});
        }
        const test::TempDir dir;
        const std::string setupFile = dir.write("setup.hvn", writeSetupText(setup));
        const std::string command = std::string(HALVANE_BATCH_PATH) + " --setup '" + setupFile +
                                    "' --generations 6 --threads 3 --plan '" +
                                    dir.path("plan.json") + "' --csv '" + dir.path("run.csv") +
                                    "' --best '" + dir.path("best.txt") +
                                    "' >/dev/null 2>&1 </dev/null";
        const int status = std::system(command.c_str());
        // A drawn set may give no valid individuals; the program says so and ends.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            continue;
        }
        ++runs;
        SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + writeSetupText(setup));
        const json plan = json::parse(dir.read("plan.json"));
        EXPECT_EQ(plan.at("fitness").get<long long>(), lastBest(dir.read("run.csv")));
        checkTrucks(plan,
                    Rules{setup.testFlags(flag::SUPPORT), setup.getSupportShare(),
                          setup.testFlags(flag::DELIVERY) && setup.testFlags(flag::ROUTING)},
                    seen);
        if (setup.testFlags(flag::ROUTING)) {
            checkRoutes(plan, dir.read("best.txt"), setup.testFlags(flag::RET2DEP),
                        !setup.testFlags(flag::GRMATRIX), seen);
        }
    }
    EXPECT_GT(runs, 20);
    EXPECT_GT(seen.routes, 10) << "routes measured from best.txt";
    EXPECT_GT(seen.openRoutes, 5) << "of them open, without RET2DEP";
    EXPECT_GT(seen.boxes, 200);
    EXPECT_GT(seen.raised, 20) << "raised packs under SUPPORT";
    EXPECT_GT(seen.stopPairs, 200) << "pairs of packs of different stops under DELIVERY";
}

} // namespace
} // namespace halvane
