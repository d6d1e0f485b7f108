#include "base/random.h"
#include "plan/evaluation.h"
#include "plan/individual.h"
#include "plan/load_rules.h"
#include "plan/tour.h"
#include "plan/whole_loading.h"
#include "routing/ruin_recreate.h"
#include "support/recording_services.h"
#include "world/import.h"
#include "world/world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <span>
#include <sstream>
#include <vector>

namespace halvane {
namespace {

constexpr uint32_t allRules = flag::ROUTING | flag::PACKING | flag::RET2DEP | flag::UPRIGHT |
                              flag::FRAGILE | flag::SUPPORT | flag::DELIVERY;

bool apart(const Placement& a, const Placement& b) {
    for (int axis = 0; axis < 3; ++axis) {
        if (component(a.location, axis) + component(a.size, axis) <= component(b.location, axis) ||
            component(b.location, axis) + component(b.size, axis) <= component(a.location, axis)) {
            return true;
        }
    }
    return false;
}

class WholeLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.setFlagWord(allRules);
        std::ifstream in(HALVANE_3LCVRP_DIR "/3l_cvrp01.txt");
        std::ostringstream text;
        text << in.rdbuf();
        ASSERT_EQ(importWorldText(world, text.str(), "3l_cvrp01.txt"), ImportResult::Imported);
        std::ifstream planFile(HALVANE_FIXTURES_DIR "/3l_cvrp01-plan.json");
        const nlohmann::json plan = nlohmann::json::parse(planFile);
        for (const auto& truck : plan["trucks"]) {
            routes.push_back(truck["route"].get<std::vector<int16_t>>());
        }
    }

    Tour tourOf(const std::vector<int16_t>& route) const {
        Tour tour(world);
        tour.clear();
        tour.setTruck(world.getTruckSize());
        tour.roomForCities(static_cast<int>(route.size()));
        for (const int16_t city : route) {
            tour.city(tour.cityCount++) = city;
            for (const Placement& p : world.packsOf(city)) {
                tour.addPack(p);
            }
        }
        return tour;
    }

    // Every load inside the truck, upright, apart from the others and
    // keeping support, fragility and the unloading order towards the loads
    // before it.
    void expectRulesKept(const Tour& tour) const {
        const std::span<const Placement> loads(tour.loaded.data(),
                                               static_cast<std::size_t>(tour.loadedCount));
        for (std::size_t k = 0; k < loads.size(); ++k) {
            const Placement& p = loads[k];
            const auto before = loads.first(k);
            EXPECT_TRUE(fitsWithin(add(p.location, p.size), tour.truck)) << p.id;
            EXPECT_EQ(p.size.z, world.items.packs[static_cast<std::size_t>(p.id)].size.z) << p.id;
            for (const Placement& q : before) {
                EXPECT_TRUE(apart(p, q)) << p.id << " " << q.id;
            }
            EXPECT_TRUE(isSupported(p, before, world.getSupportShare())) << p.id;
            EXPECT_TRUE(keepsFragility(p, before, world)) << p.id;
            EXPECT_TRUE(keepsDeliveryOrder(p, before, tour.stops)) << p.id;
        }
    }

    // Every route of `routes`, driven either way round, is served whole by
    // the evaluation, by a loading that keeps the rules.
    void expectEveryRouteLoadsWhole() {
        for (const bool turned : {false, true}) {
            for (std::vector<int16_t> route : routes) {
                if (turned) {
                    std::reverse(route.begin() + 1, route.end());
                }
                Tour tour = tourOf(route);
                evaluate(tour);
                EXPECT_EQ(tour.penalty, 0) << route[1] << (turned ? " turned" : "");
                EXPECT_EQ(tour.loadedCount, tour.packCount);
                EXPECT_EQ(tour.cityCount, static_cast<int16_t>(route.size()));
                expectRulesKept(tour);
                EXPECT_TRUE(loadsWhole(tour));
            }
        }
    }

    static Triple add(const Triple& a, const Triple& b) {
        return {add16(a.x, b.x), add16(a.y, b.y), add16(a.z, b.z)};
    }

    test::RecordingServices services;
    World world{services};
    std::vector<std::vector<int16_t>> routes;
};

// The routes of a known feasible plan of the smallest instance load whole
// under every rule, driven either way round: every customer is served and
// every load keeps the rules. (The plan's fourth route, eleven items in a
// tight truck, is one the loading does not find yet.)
TEST_F(WholeLoadingTest, TheRoutesOfAFeasiblePlanLoadWhole) {
    ASSERT_EQ(routes.size(), 4U);
    routes.pop_back();
    expectEveryRouteLoadsWhole();
}

// With the bounded tree search, the plan's fourth route loads too, driven
// either way round, and so do the other three; every load keeps the rules.
// The quick attempts alone leave it a pack short.
TEST_F(WholeLoadingTest, TheTreeSearchLoadsTheTightRouteOfAFeasiblePlan) {
    ASSERT_EQ(routes.size(), 4U);
    Tour tight = tourOf(routes.back());
    EXPECT_FALSE(loadsWhole(tight));
    world.setLoadingTree(300);
    expectEveryRouteLoadsWhole();
    EXPECT_TRUE(loadsWhole(tight));
    EXPECT_EQ(loadWhole(tight).size(), 11U);
    world.setLoadingTree(1);
    EXPECT_FALSE(loadsWhole(tight));
}

// All the customers in one truck are more than its mass capacity: no whole
// loading, and the evaluation leaves customers behind.
TEST_F(WholeLoadingTest, ATruckOverItsMassDoesNotLoadWhole) {
    std::vector<int16_t> all{0};
    for (int16_t c = 1; c < world.getCities(); ++c) {
        all.push_back(c);
    }
    Tour tour = tourOf(all);
    EXPECT_FALSE(loadsWhole(tour));
    evaluate(tour);
    EXPECT_GT(tour.penalty, 0);
    EXPECT_LE(tour.massSum, world.massCapacity);
    expectRulesKept(tour);
}

// From a plan whose trucks all load, ruin and recreate walks end at plans
// whose trucks all load too, every customer on one route: the walk measures
// the loading, not just the length.
TEST_F(WholeLoadingTest, RuinWalksKeepEveryTruckLoadable) {
    const std::vector<std::vector<int16_t>> start{
        {0, 4, 15, 12}, {0, 6, 7, 8, 1, 3}, {0, 14, 13}, {0, 11, 2, 9, 10, 5}};
    world.setTrucksInUse(4);
    world.tourCount = 4;
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        Individual plan(world);
        ASSERT_EQ(plan.tourCount(), 4);
        for (int t = 0; t < plan.tourCount(); ++t) {
            plan.tour(t) = tourOf(start[static_cast<std::size_t>(t)]);
            ASSERT_TRUE(loadsWhole(plan.tour(t))) << t;
        }
        Random random;
        random.seedPrimary(seed);
        ruinWalk(plan, random, 6, 100);
        std::vector<int16_t> served;
        for (int t = 0; t < plan.tourCount(); ++t) {
            Tour& tour = plan.tour(t);
            EXPECT_TRUE(loadsWhole(tour)) << "seed " << seed << " truck " << t;
            served.insert(served.end(), tour.cities.begin() + 1,
                          tour.cities.begin() + tour.cityCount);
        }
        std::sort(served.begin(), served.end());
        std::vector<int16_t> all(15);
        std::iota(all.begin(), all.end(), int16_t{1});
        EXPECT_EQ(served, all) << "seed " << seed;
    }
}

} // namespace
} // namespace halvane
