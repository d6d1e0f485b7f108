#include "params/setup_file.h"
#include "soak/soak_case.h"
#include "support/batch_call.h"
#include "support/plan_boxes.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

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
        // Trucks of ordinary sizes, so that packs are loaded and stacked.
        if (seed % 2 == 0) {
            setup.setTruckSize({500, 300, 300});
        }
        const test::TempDir dir;
        const std::string setupFile = dir.write("setup.hvn", writeSetupText(setup));
        const std::string command = std::string(HALVANE_BATCH_PATH) + " --setup '" + setupFile +
                                    "' --generations 6 --threads 3 --plan '" +
                                    dir.path("plan.json") + "' --csv '" + dir.path("run.csv") +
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
    }
    EXPECT_GT(runs, 20);
    EXPECT_GT(seen.boxes, 200);
    EXPECT_GT(seen.raised, 20) << "raised packs under SUPPORT";
    EXPECT_GT(seen.stopPairs, 200) << "pairs of packs of different stops under DELIVERY";
}

} // namespace
} // namespace halvane
