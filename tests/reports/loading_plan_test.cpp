#include "plan/individual.h"
#include "reports/best_plan.h"
#include "reports/loading_plan.h"
#include "support/handmade_plans.h"
#include "support/plan_world.h"
#include "support/several_packs.h"

#include <gtest/gtest.h>

#include <string>

namespace halvane {
namespace {

// With masses every truck of the plan file carries its mass and lists the
// packs it left behind for their mass; without them the file is as it was.
TEST(LoadingPlanTest, MassesAddEachTrucksMassAndWhatItLeft) {
    const struct {
        const char* why;
        int32_t capacity;
        const char* json;
    } cases[] = {
        {"mass is the only load", 10,
         R"({"fitness":160,"trucks":[{"truck":1,"size":[10,10,10],"length":60.0,)"
         R"("route":[0,1,3],"loaded":[],"left":[2],"mass":9}]})"
         "\n"},
        {"without masses nothing is added", 0,
         R"({"fitness":60,"trucks":[{"truck":1,"size":[10,10,10],"length":60.0,)"
         R"("route":[0,1,2,3],"loaded":[],"left":[]}]})"
         "\n"},
    };
    for (const auto& c : cases) {
        test::HandmadePlans hp(flag::ROUTING | flag::RET2DEP | flag::GRMATRIX, test::lineOfFive);
        hp.world.massCapacity = c.capacity;
        hp.world.cities[1].mass = 6;
        hp.world.cities[2].mass = 5;
        hp.world.cities[3].mass = 3;
        Individual plan = hp.plan({{0, 1, 2, 3}});
        plan.evaluate();
        EXPECT_EQ(loadingPlanJson(loadingPlanOf(plan)), c.json) << c.why;
    }
}

// A world whose pack table gives each city its one pack: the plan, the
// report and the load list speak in the file's units and say whether the
// plan is feasible; a pack left behind for its mass makes it infeasible.
TEST(LoadingPlanTest, APackTableAddsFileUnitsItemsAndFeasibility) {
    const struct {
        const char* why;
        int32_t capacity;
        const char* json;
        const char* report;
    } cases[] = {
        {"every customer served", 500,
         R"({"fitness":120,"distance":12.0,"feasible":true,"trucks":[)"
         R"({"truck":1,"size":[10,10,10],"length":40.0,"route":[0,1,2],"loaded":[],"left":[],)"
         R"("mass":3.75,"capacity":5.0},)"
         R"({"truck":2,"size":[10,10,10],"length":80.0,"route":[0,3,4],"loaded":[],"left":[],)"
         R"("mass":3.05,"capacity":5.0}]})"
         "\n",
         "Truck: 1 Length: 40.0000 Mass: 3.75\nTruck: 2 Length: 80.0000 Mass: 3.05\n"
         "Fitness: 120.0000\nDistance: 12.00\nFeasible: yes\n"},
        {"customers 2 and 4 left behind for their masses", 300, nullptr,
         "Truck: 1 Length: 20.0000 Mass: 2.50\nTruck: 2 Length: 60.0000 Mass: 3.00\n"
         "Fitness: 80.0000\nDistance: 8.00\nFeasible: no, pack 2 of customer 2 is left "
         "behind\n"},
    };
    for (const auto& c : cases) {
        test::HandmadePlans hp(flag::ROUTING | flag::RET2DEP | flag::GRMATRIX, test::lineOfFive, 2);
        World& w = hp.world;
        w.massCapacity = c.capacity;
        w.massUnit = 100;
        w.distanceUnit = 10;
        w.fleet = 2;
        w.items.typeNames = {"A", "B"};
        for (int16_t k = 0; k < 5; ++k) {
            w.items.packs.push_back(w.cities[static_cast<std::size_t>(k)].pack);
            w.items.city.push_back(k);
            w.items.type.push_back(static_cast<int16_t>(k % 2));
            w.items.fragile.push_back(k == 1 ? 1 : 0);
            w.items.firstOf.push_back(k);
        }
        w.items.firstOf.push_back(5);
        w.items.mass = {0, 250, 125, 300, 5};
        Individual plan = hp.plan({{0, 1, 2}, {0, 3, 4}});
        plan.evaluate();
        if (c.json != nullptr) {
            EXPECT_EQ(loadingPlanJson(loadingPlanOf(plan)), c.json) << c.why;
        }
        EXPECT_EQ(reportBestText(plan), c.report) << c.why;
    }
}

// With several packs per city each loaded entry names its pack, the pack's
// city and that city's stop.
TEST(LoadingPlanTest, SeveralPacksNameTheirCitiesAndStops) {
    test::PlanWorld pw;
    pw.make(flag::ROUTING | flag::PACKING | flag::RET2DEP, {{0, 0}, {10, 0}, {20, 0}});
    test::setPackTable(pw.world, {{1, {10, 10, 10}, 0, 100, {0, 0, 0}},
                                  {2, {10, 10, 10}, 0, 100, {10, 0, 0}},
                                  {2, {10, 10, 10}, 0, 100, {20, 0, 0}}});
    Individual plan(pw.world);
    plan.tour(0).assign(test::tableTour(pw.world, {0, 1, 2}, {0, 1, 2}));
    plan.evaluate();
    const TruckPlan truck = loadingPlanOf(plan).trucks.at(0);
    ASSERT_EQ(truck.loaded.size(), 3u);
    const int cities[] = {1, 2, 2};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(truck.loaded[k].pack, static_cast<int>(k));
        EXPECT_EQ(truck.loaded[k].city, cities[k]);
        EXPECT_EQ(truck.loaded[k].stop, cities[k]);
    }
}

} // namespace
} // namespace halvane
