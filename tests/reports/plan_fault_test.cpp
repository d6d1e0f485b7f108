/*
 * Checks that a loading plan can be judged from its own figures and the imported world, with no
 * evaluation run. A table of cases starts each time from the same hand-written feasible plan,
 * changes it or the world, and compares the single text that planFault returns. The same plan then
 * goes through addItems and the JSON and CSV writers to check units and item data. Finally a plan
 * file is read back into a LoadingPlan and judged against its imported instance, as it stands and
 * mirrored.
 */
#include "reports/loading_plan.h"
#include "reports/plan_fault.h"
#include "support/cvrp3l_text.h"
#include "support/recording_services.h"
#include "world/import.h"
#include "world/world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace halvane {
namespace {

constexpr uint32_t allRules = flag::ROUTING | flag::PACKING | flag::RET2DEP | flag::UPRIGHT |
                              flag::FRAGILE | flag::SUPPORT | flag::DELIVERY;

LoadedPack box(int step, int pack, int city, int stop, Triple at, Triple size) {
    return LoadedPack{step, pack, city, stop, at, size, std::nullopt};
}

// A feasible plan of the tiny 3L-CVRP world (cargo space 10 x 5 x 6): truck 1
// serves customer 1 (stop 1, packs 0 and 1 nearest the door) and then
// customer 3 (stop 2, its fragile packs 3 and 4 at the front wall); truck 2
// serves customer 2, whose pack fits only turned about the vertical.
LoadingPlan feasiblePlan() {
    LoadingPlan plan;
    TruckPlan one;
    one.truck = 1;
    one.size = {10, 5, 6};
    one.length = 100231.0;
    one.route = {0, 1, 3};
    // Steps run from the front wall at x = 0 towards the door at high x: packs 3 and 4 end at x =
    // 2, pack 0 fills 2 to 6 and pack 1 takes 6 to 8. Stop 1 can therefore be unloaded without
    // moving stop 2's packs.
    one.loaded = {box(1, 3, 3, 2, {0, 0, 0}, {1, 1, 1}), box(2, 4, 3, 2, {1, 0, 0}, {1, 1, 1}),
                  box(3, 0, 1, 1, {2, 0, 0}, {4, 5, 6}), box(4, 1, 1, 1, {6, 0, 0}, {2, 3, 1})};
    // In hundredths: 33 + 33 + 767 + 1050, the items of customers 3 and 1.
    one.mass = 1883;
    TruckPlan two;
    two.truck = 2;
    two.size = {10, 5, 6};
    two.length = 28284.0;
    two.route = {0, 2};
    two.loaded = {box(1, 2, 2, 1, {0, 0, 0}, {10, 5, 2})};
    two.mass = 100;
    plan.trucks = {one, two};
    return plan;
}

class PlanFaultTest : public testing::Test {
protected:
    void SetUp() override {
        world.setFlagWord(allRules);
        ASSERT_EQ(importWorldText(world, test::tiny3l, "tiny.txt"), ImportResult::Imported);
    }
    test::RecordingServices services;
    World world{services};
};

// One row of the table: change works on a fresh feasible plan, the world or both, and fault is the
// complete text expected, not a part of it.
struct FaultCase {
    const char* why;
    std::function<void(LoadingPlan&, World&)> change;
    std::string fault;
};

// Truck and step both count from 1, as in the plan, while the vectors count from 0; neither is
// checked against the range. The reference points into the plan, so a case can write through it,
// but adding or removing packs of that truck may invalidate it.
LoadedPack& pack(LoadingPlan& plan, int truck, int step) {
    return plan.trucks[static_cast<std::size_t>(truck - 1)]
        .loaded[static_cast<std::size_t>(step - 1)];
}

TEST_F(PlanFaultTest, EachRuleAndCapacityIsCheckedFromThePlanAlone) {
    const FaultCase cases[] = {
        {"the feasible plan", [](LoadingPlan&, World&) {}, ""},
        {"mirrored along x, the later customer's packs lie towards the door",
         [](LoadingPlan& p, World&) {
             for (TruckPlan& t : p.trucks) {
                 for (LoadedPack& b : t.loaded) {
                     // The far end of a box becomes its near end: pack 3 goes from x = 0 to 10 - 0
                     // - 1 = 9 and pack 0 from 2 to 10 - 2 - 4 = 4, so stop 2's packs now lie
                     // between stop 1's and the door.
                     b.position.x = static_cast<int16_t>(t.size.x - b.position.x - b.size.x);
                 }
             }
         },
         "pack 3 blocks the unloading of another in truck 1"},
        {"mirrored, without DELIVERY",
         [](LoadingPlan& p, World& w) {
             w.clearFlags(flag::DELIVERY);
             for (LoadedPack& b : p.trucks[0].loaded) {
                 b.position.x = static_cast<int16_t>(10 - b.position.x - b.size.x);
             }
         },
         ""},
        {"a later customer's pack on top of an earlier one's",
         [](LoadingPlan& p, World& w) {
             w.clearFlags(flag::FRAGILE);
             // Pack 1 spans x 6 to 8 and y 0 to 3 with its top at z = 1, so both small packs stand
             // fully on it: supported, yet above a pack that has to leave first.
             pack(p, 1, 1).position = {6, 0, 1};
             pack(p, 1, 2).position = {7, 0, 1};
         },
         "pack 3 blocks the unloading of another in truck 1"},
        {"non-fragile on fragile",
         [](LoadingPlan& p, World& w) {
             // Packs 3 and 4 carry only 2 of the 2 x 3 = 6 units of pack 1's base, so with SUPPORT
             // on this plan would break two rules at once. The later case on support uses the same
             // position with FRAGILE off instead.
             w.clearFlags(flag::SUPPORT);
             pack(p, 1, 4).position = {0, 0, 1};
         },
         "pack 1 rests on the fragile pack 3 in truck 1"},
        {"fragile on non-fragile is allowed",
         [](LoadingPlan& p, World&) {
             pack(p, 1, 1).position = {6, 0, 1};
             pack(p, 1, 2).position = {7, 0, 1};
             pack(p, 1, 4).position = {6, 0, 0};
         },
         "pack 3 blocks the unloading of another in truck 1"},
        {"afloat",
         [](LoadingPlan& p, World&) {
             pack(p, 1, 4).position = {6, 0, 3};
         },
         "pack 1 is not supported in truck 1"},
        {"a third of its base on packs beneath",
         [](LoadingPlan& p, World& w) {
             w.clearFlags(flag::FRAGILE);
             pack(p, 1, 4).position = {0, 0, 1};
         },
         "pack 1 is not supported in truck 1"},
        {"on its side",
         [](LoadingPlan& p, World&) {
             pack(p, 1, 4).size = {2, 1, 3};
         },
         "pack 1 is not upright in truck 1"},
        {"on its side without UPRIGHT",
         [](LoadingPlan& p, World& w) {
             w.clearFlags(flag::UPRIGHT);
             pack(p, 1, 4).size = {2, 1, 3};
         },
         ""},
        {"another size",
         [](LoadingPlan& p, World& w) {
             // No turn of 2 x 3 x 1 gives 2 x 2 x 3, so the pack is faulted even with UPRIGHT off,
             // under the same text.
             w.clearFlags(flag::UPRIGHT);
             pack(p, 1, 4).size = {2, 2, 3};
         },
         "pack 1 is not upright in truck 1"},
        {"overlap",
         [](LoadingPlan& p, World&) {
             pack(p, 1, 2).position = {0, 0, 0};
         },
         "pack 3 and pack 4 overlap in truck 1"},
        {"outside",
         [](LoadingPlan& p, World&) {
             pack(p, 1, 4).position = {9, 0, 0};
         },
         "pack 1 lies outside the cargo space in truck 1"},
        {"too heavy", [](LoadingPlan&, World& w) { w.items.mass[0] = 1000; },
         "truck 1 carries 21.16, more than the capacity 20.50"},
        {"a mass miscounted", [](LoadingPlan& p, World&) { p.trucks[0].mass = 1884; },
         "truck 1 counts a mass of 18.84, its customers' items weigh 18.83"},
        {"left behind", [](LoadingPlan& p, World&) { p.trucks[1].left = {2}; },
         "pack 2 of customer 2 is left behind"},
        {"a customer unserved",
         [](LoadingPlan& p, World&) {
             p.trucks[1].route = {0};
             p.trucks[1].loaded.clear();
             p.trucks[1].mass = 0;
         },
         "customer 2 is not served"},
        {"a customer twice",
         [](LoadingPlan& p, World&) {
             p.trucks[1].route = {0, 2, 3};
         },
         "customer 3 is on trucks 1 and 2"},
        {"more routes than the fleet",
         [](LoadingPlan& p, World&) {
             TruckPlan three = p.trucks[1];
             three.truck = 3;
             three.route = {0, 3};
             // Customer 3's packs have to be copied before truck 1 erases them below. The masses
             // are split to match, 1883 - 66 = 1817, so that the number of routes is the only
             // thing wrong.
             three.loaded = {p.trucks[0].loaded[0], p.trucks[0].loaded[1]};
             three.mass = 66;
             p.trucks[0].route = {0, 1};
             p.trucks[0].mass = 1817;
             p.trucks[0].loaded.erase(p.trucks[0].loaded.begin(), p.trucks[0].loaded.begin() + 2);
             p.trucks.push_back(three);
         },
         "3 routes, more than the fleet of 2"},
        {"a pack in another customer's truck",
         [](LoadingPlan& p, World&) {
             // Pack 2 also overlaps the packs already there, but the wrong truck is what gets
             // named.
             p.trucks[0].loaded.push_back(p.trucks[1].loaded[0]);
             p.trucks[1].loaded.clear();
         },
         "pack 2 rides in truck 1, not in its customer's"},
        {"a pack missing", [](LoadingPlan& p, World&) { p.trucks[0].loaded.pop_back(); },
         "pack 1 is not loaded"},
        {"a pack twice",
         [](LoadingPlan& p, World&) { p.trucks[0].loaded.push_back(pack(p, 1, 1)); },
         "pack 3 is loaded twice"},
        {"without PACKING only routes and masses count",
         [](LoadingPlan& p, World& w) {
             w.clearFlags(flag::PACKING);
             p.trucks[0].loaded.clear();
             p.trucks[1].loaded.clear();
         },
         ""},
        {"without PACKING, under CargoVolume the items within the cargo space's volume",
         [](LoadingPlan&, World& w) {
             w.clearFlags(flag::PACKING);
             w.setCargoVolume(1);
         },
         ""},
        {"without PACKING, under CargoVolume the items past the cargo space's volume",
         [](LoadingPlan&, World& w) {
             w.clearFlags(flag::PACKING);
             w.setCargoVolume(1);
             // Truck 1 holds 1 + 1 + 120 + 6 = 128, now in a space of 10 x 5 x 2 = 100; the case
             // before has the same 128 in 300.
             w.setTruckSize({10, 5, 2});
         },
         "truck 1 holds items of volume 128, more than its cargo space's 100"},
        {"with PACKING the loading, not CargoVolume, bounds the volume",
         [](LoadingPlan&, World& w) {
             w.setCargoVolume(1);
             // The plan's trucks keep their own height of 6, so pack 0 still lies inside although
             // the world's cargo space is now only 2 high.
             w.setTruckSize({10, 5, 2});
         },
         ""},
    };
    // The cases share the fixture's world, so the masses and cargo space they may change are saved
    // here and put back before each one. A new case that changes anything else in the world needs
    // that restored in the loop too.
    const std::vector<int32_t> masses = world.items.mass;
    const Triple cargo = world.getTruckSize();
    for (const FaultCase& c : cases) {
        world.setFlagWord(allRules | flag::GRMATRIX);
        world.items.mass = masses;
        world.setCargoVolume(0);
        world.setTruckSize(cargo);
        LoadingPlan plan = feasiblePlan();
        c.change(plan, world);
        EXPECT_EQ(planFault(world, plan), c.fault) << c.why;
    }
}

// The file's units, each loaded pack's item and each truck's load and capacity.
TEST_F(PlanFaultTest, ThePlanFileAndLoadListGiveItemsMassesDistanceAndFeasibility) {
    LoadingPlan plan = feasiblePlan();
    addItems(world, plan);
    const std::string json = loadingPlanJson(plan);
    // The lengths 100231 and 28284 add up to 128515, written as 12.8515 in the file's units.
    EXPECT_EQ(json.substr(0, 52), R"({"fitness":0,"distance":12.8515,"feasible":true,"tru)");
    EXPECT_NE(json.find(R"({"step":4,"pack":1,"item":"Bx2","city":1,"stop":1,"position":[6,0,0],)"
                        R"("size":[2,3,1],"mass":10.5,"fragile":false})"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("left":[],"mass":18.83,"capacity":20.5})"), std::string::npos) << json;
    EXPECT_EQ(loadingPlanCsv(plan), "truck,step,pack,city,stop,x,y,z,dx,dy,dz,item,mass,fragile\n"
                                    "1,1,3,3,2,0,0,0,1,1,1,Bx4,0.33,1\n"
                                    "1,2,4,3,2,1,0,0,1,1,1,Bx4,0.33,1\n"
                                    "1,3,0,1,1,2,0,0,4,5,6,Bx1,7.67,1\n"
                                    "1,4,1,1,1,6,0,0,2,3,1,Bx2,10.50,0\n"
                                    "2,1,2,2,1,0,0,0,10,5,2,Bx3,1.00,0\n");
    plan.trucks[0].left = {1};
    addItems(world, plan);
    EXPECT_NE(loadingPlanJson(plan).find(R"("feasible":false)"), std::string::npos);
}

Triple tripleOf(const nlohmann::json& v) {
    return Triple{v.at(0).get<int16_t>(), v.at(1).get<int16_t>(), v.at(2).get<int16_t>()};
}

// A plan file's trucks as the plan that wrote them, with masses in hundredths.
LoadingPlan planOfFile(const nlohmann::json& file) {
    LoadingPlan plan;
    for (const nlohmann::json& t : file.at("trucks")) {
        TruckPlan truck;
        truck.truck = t.at("truck").get<int>();
        truck.size = tripleOf(t.at("size"));
        truck.route = t.at("route").get<std::vector<int>>();
        truck.left = t.at("left").get<std::vector<int>>();
        // A decimal such as 18.83 has no exact double, so its hundredfold can fall just short of
        // the whole number; plain truncation could then lose a hundredth.
        truck.mass = std::llround(t.at("mass").get<double>() * 100);
        for (const nlohmann::json& p : t.at("loaded")) {
            truck.loaded.push_back(box(p.at("step").get<int>(), p.at("pack").get<int>(),
                                       p.at("city").get<int>(), p.at("stop").get<int>(),
                                       tripleOf(p.at("position")), tripleOf(p.at("size"))));
        }
        plan.trucks.push_back(std::move(truck));
    }
    return plan;
}

// The plan of the smallest instance that the checker test accepts is feasible
// in the imported world too, and its mirror along x is not.
TEST(PlanFaultFileTest, TheCheckersKnownPlanIsFeasibleAndItsMirrorIsNot) {
    test::RecordingServices services;
    World world{services};
    world.setFlagWord(allRules);
    std::ifstream in(HALVANE_3LCVRP_DIR "/3l_cvrp01.txt");
    std::ostringstream text;
    text << in.rdbuf();
    ASSERT_EQ(importWorldText(world, text.str(), "3l_cvrp01.txt"), ImportResult::Imported);
    std::ifstream planFile(HALVANE_FIXTURES_DIR "/3l_cvrp01-plan.json");
    LoadingPlan plan = planOfFile(nlohmann::json::parse(planFile));
    EXPECT_EQ(planFault(world, plan), "");
    for (TruckPlan& truck : plan.trucks) {
        for (LoadedPack& p : truck.loaded) {
            p.position.x = static_cast<int16_t>(truck.size.x - p.position.x - p.size.x);
        }
    }
    // Only the kind of fault is matched, because the pack and truck named depend on the plan file.
    EXPECT_NE(planFault(world, plan).find("blocks the unloading"), std::string::npos);
}

} // namespace
} // namespace halvane
