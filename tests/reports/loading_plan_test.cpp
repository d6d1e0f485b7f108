#include "plan/individual.h"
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
