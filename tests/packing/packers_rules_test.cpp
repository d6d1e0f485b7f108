#include "packing/pack_moves.h"
#include "packing/space_pack.h"
#include "plan/individual.h"
#include "plan/tour.h"
#include "support/handmade_plans.h"
#include "support/one_pack_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvane {
namespace {

using test::HandmadePlans;

enum class Packer { Heuristic, Spaces, PackMove };

const char* nameOf(Packer packer) {
    switch (packer) {
    case Packer::Heuristic:
        return "heuristic";
    case Packer::Spaces:
        return "maximal spaces";
    case Packer::PackMove:
        return "pack moves";
    }
    return "";
}

// Packs the plan by the packer and evaluates it; the penalty of its packs left behind.
int32_t packedPenalty(Individual& plan, Packer packer) {
    switch (packer) {
    case Packer::Heuristic:
        for (Tour& tour : plan.tours) {
            tour.heuristicPack();
        }
        break;
    case Packer::Spaces:
        spacePack(plan);
        break;
    case Packer::PackMove:
        plan.evaluate();
        packMoveStep(plan);
        break;
    }
    plan.evaluate();
    int32_t penalty = 0;
    for (const Tour& tour : plan.tours) {
        penalty += tour.penalty;
    }
    return penalty;
}

struct Case {
    Packer packer;
    uint32_t steering;
    std::vector<std::vector<int16_t>> trucks;
};

std::string why(const Case& c, uint32_t rule) {
    return std::string(nameOf(c.packer)) + (c.steering != 0 ? " with FINDSUP" : "") +
           (rule != 0 ? ", rule set" : ", rule clear");
}

// Two trucks 31 x 10 x 10. Pack 1 stands 30 high and fits only lying down;
// pack 2, as long, takes a truck's room for it. Under UPRIGHT no packer lays pack 1 down, and every
// pack it loads keeps its height; without it every packer loads it.
TEST(PackersRules, UprightPacksKeepTheirHeight) {
    const Case cases[] = {
        {Packer::Heuristic, 0, {{0, 1}, {0, 2}}},
        {Packer::Heuristic, flag::FINDSUP, {{0, 1}, {0, 2}}},
        {Packer::Spaces, 0, {{0, 1}, {0, 2}}},
        {Packer::PackMove, 0, {{0, 2, 1}, {0}}},
    };
    for (const Case& c : cases) {
        for (const uint32_t upright : {0u, flag::UPRIGHT}) {
            HandmadePlans hp(flag::PACKING | c.steering | upright, test::lineOfFive, 2);
            hp.world.setCitiesInUse(3);
            hp.world.setTruckSize({31, 10, 10});
            hp.world.cities[0].pack = Placement{0, {0, 0, 0}, {0, 0, 0}, 0, 0};
            hp.world.cities[1].pack = Placement{0, {0, 0, 0}, {10, 10, 30}, 1, 100};
            hp.world.cities[2].pack = Placement{0, {0, 0, 0}, {30, 10, 10}, 2, 100};
            Individual plan = hp.plan(c.trucks);
            EXPECT_EQ(packedPenalty(plan, c.packer), upright != 0 ? 100 : 0) << why(c, upright);
            for (const Tour& tour : plan.tours) {
                for (int i = 0; i < tour.loadedCount; ++i) {
                    const Placement& box = tour.loaded[static_cast<std::size_t>(i)];
                    if (upright != 0) {
                        EXPECT_EQ(box.size.z,
                                  hp.world.cities[static_cast<std::size_t>(box.id)].pack.size.z)
                            << why(c, upright) << ": pack " << box.id;
                    }
                }
            }
        }
    }
}

// Trucks 10 x 10 x 20, two packs high; pack 1 is fragile, pack 2 is not, and
// pack 3 fills a truck. With pack 1 on the floor pack 2 can only go on top
// of it: under FRAGILE it is left behind, without it every packer stacks
// it there. Pack 1 on pack 2 is always fine.
TEST(PackersRules, NoPackerPutsASturdyPackOnAFragileOne) {
    const struct {
        Case c;
        int32_t withRule;
    } cases[] = {
        {{Packer::Heuristic, 0, {{0, 1, 2}, {0, 3}}}, 100},
        {{Packer::Heuristic, flag::FINDSUP, {{0, 1, 2}, {0, 3}}}, 100},
        {{Packer::Heuristic, flag::FINDSUP, {{0, 2, 1}, {0, 3}}}, 0},
        {{Packer::Spaces, 0, {{0, 2, 1}, {0, 3}}}, 0},
        {{Packer::PackMove, 0, {{0, 3, 2}, {0, 1}}}, 100},
    };
    for (const auto& [c, withRule] : cases) {
        for (const uint32_t fragile : {0u, flag::FRAGILE}) {
            HandmadePlans hp(flag::PACKING | c.steering | fragile, test::lineOfFive, 2);
            hp.world.setCitiesInUse(4);
            hp.world.setTruckSize({10, 10, 20});
            hp.world.cities[0].pack = Placement{0, {0, 0, 0}, {0, 0, 0}, 0, 0};
            for (const int16_t k : {1, 2}) {
                hp.world.cities[static_cast<std::size_t>(k)].pack =
                    Placement{0, {0, 0, 10}, {10, 10, 10}, k, 100};
            }
            hp.world.cities[3].pack = Placement{0, {0, 0, 0}, {10, 10, 20}, 3, 100};
            test::giveOnePackTable(hp.world, [](int k) { return k == 1; });
            Individual plan = hp.plan(c.trucks);
            EXPECT_EQ(packedPenalty(plan, c.packer), fragile != 0 ? withRule : 0)
                << why(c, fragile);
            for (const Tour& tour : plan.tours) {
                for (int i = 0; i < tour.loadedCount; ++i) {
                    const Placement& box = tour.loaded[static_cast<std::size_t>(i)];
                    if (fragile != 0 && box.id == 2) {
                        EXPECT_EQ(box.location.z, 0) << why(c, fragile);
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace halvane
