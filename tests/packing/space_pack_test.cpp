/*
 * Tests spacePack, which lays out packs in the trucks and, in plans without routes, may move them
 * between trucks. Plans are built by hand or from seeded random boxes, packed, then evaluated,
 * since volSum, penalty and the loads are read after evaluate. expectSoundLoads checks the layout
 * by plain geometry, comparing each pair of loads itself. One test compares the loaded volume with
 * that of the extent heuristic, another asks for trucks filled without a gap.
 */
#include "packing/space_pack.h"
#include "plan/individual.h"
#include "plan/tour.h"
#include "support/handmade_plans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace halvane {
namespace {

using test::HandmadePlans;

int32_t start(const Placement& p, int axis) {
    return axis == 0 ? p.location.x : (axis == 1 ? p.location.y : p.location.z);
}

// Takes the size as stored without looking at the orientation, so a load has to hold its edges as
// turned.
int32_t edge(const Placement& p, int axis) {
    return axis == 0 ? p.size.x : (axis == 1 ? p.size.y : p.size.z);
}

// Length two packs have in common along an axis, 0 when they are apart or just touch: spans 0 to 3
// and 2 to 5 share 1, spans 0 to 2 and 2 to 4 share 0.
int32_t shared(const Placement& a, const Placement& b, int axis) {
    return std::max(0, std::min(start(a, axis) + edge(a, axis), start(b, axis) + edge(b, axis)) -
                           std::max(start(a, axis), start(b, axis)));
}

// Sorted so that two lists with the same packs compare equal whatever their order; a doubled id
// still shows.
std::vector<int16_t> sortedIds(const Tour& tour) {
    std::vector<int16_t> ids;
    for (int i = 0; i < tour.packCount; ++i) {
        ids.push_back(tour.pack(i).id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The evaluated loads of every truck, checked on their own: inside the truck,
// no two overlapping, each raised one resting on enough of the tops beneath
// it under SUPPORT. Also that the evaluation loaded each pack where the list
// put it, so the heuristic's loads are the ones the plan is measured by.
void expectSoundLoads(const Individual& plan, int share, const std::string& why) {
    for (const Tour& tour : plan.tours) {
        for (int i = 0; i < tour.loadedCount; ++i) {
            const Placement& b = tour.loaded[static_cast<std::size_t>(i)];
            // Load i has to equal entry i of the list, so the loaded packs come first in the list
            // and those left behind after them.
            EXPECT_EQ(b, tour.pack(i)) << why << ": load " << i << " moved";
            for (int axis = 0; axis < 3; ++axis) {
                const int32_t truck =
                    axis == 0 ? tour.truck.x : (axis == 1 ? tour.truck.y : tour.truck.z);
                EXPECT_GE(start(b, axis), 0) << why;
                EXPECT_LE(start(b, axis) + edge(b, axis), truck) << why << ": pack " << b.id;
            }
            int64_t resting = 0;
            for (int j = 0; j < tour.loadedCount; ++j) {
                const Placement& o = tour.loaded[static_cast<std::size_t>(j)];
                if (j != i) {
                    // The product is the shared volume: one axis with nothing in common makes it
                    // 0, so packs may touch. The first factor is widened to compute it in 64 bits.
                    EXPECT_EQ(int64_t{shared(b, o, 0)} * shared(b, o, 1) * shared(b, o, 2), 0)
                        << why << ": packs " << b.id << " and " << o.id << " overlap";
                }
                // A pack counts only if its top is exactly level with the underside of b. Asking
                // for a height above 0 also keeps a flat b from resting on itself, as j may equal
                // i here.
                if (start(o, 2) + edge(o, 2) == start(b, 2) && edge(o, 2) > 0) {
                    resting += int64_t{shared(b, o, 0)} * shared(b, o, 1);
                }
            }
            // Whole numbers avoid rounding: a base of 4 x 5 with share 60 needs 20 * 60 = 1200, so
            // at least 12 units must rest. Packs on the truck's floor need no support, and a share
            // of 0 turns the check off.
            if (share > 0 && start(b, 2) > 0) {
                EXPECT_GE(resting * 100, int64_t{edge(b, 0)} * edge(b, 1) * share)
                    << why << ": pack " << b.id << " is not supported";
            }
        }
    }
}

// One kind of random cargo; the edges of its packs are drawn from smallest to largest, both
// included.
struct Cargoes {
    const char* why;
    uint32_t flags;
    int16_t trucks;
    Triple truck;
    int16_t smallest;
    int16_t largest;
};

// Random cargoes of small worlds: every pack a random box, the depot's in
// every truck, the others dealt round the trucks.
TEST(SpacePackTest, LoadsStayInsideApartAndWhereTheEvaluationPutsThem) {
    const Cargoes cases[] = {
        {"one truck, packing only", 0, 1, {10, 10, 10}, 2, 6},
        {"three trucks share one pool", 0, 3, {12, 8, 6}, 1, 7},
        {"four trucks with routes", flag::ROUTING | flag::RET2DEP, 4, {9, 9, 9}, 2, 5},
        {"packs larger than the truck", 0, 2, {5, 5, 5}, 3, 9},
        {"two trucks under SUPPORT", flag::SUPPORT, 2, {10, 10, 10}, 2, 6},
        {"routes under SUPPORT", flag::ROUTING | flag::SUPPORT, 3, {8, 12, 10}, 1, 6},
    };
    for (const Cargoes& c : cases) {
        // The loaded volume of every seed's plan, by this heuristic and by the
        // extent heuristic (under FINDSUP) on the same trucks: it loads more.
        int64_t spaces = 0;
        int64_t extents = 0;
        for (unsigned seed = 1; seed <= 8; ++seed) {
            const std::string why = std::string(c.why) + ", seed " + std::to_string(seed);
            // The seed repeats the same cargo on the next run. Another standard library may map
            // the draws to other edges, so the checks must not hang on one certain cargo.
            std::mt19937 draw(seed);
            std::uniform_int_distribution<int> edgeDraw(c.smallest, c.largest);
            HandmadePlans::Coordinates places;
            for (int k = 0; k < 30; ++k) {
                places.emplace_back(static_cast<int16_t>(7 * k % 50), static_cast<int16_t>(k));
            }
            HandmadePlans hp(flag::PACKING | flag::MAXSPACE | flag::FINDSUP | c.flags, places,
                             c.trucks);
            hp.world.setTruckSize(c.truck);
            // The same 60 is handed to expectSoundLoads under SUPPORT; the two have to change
            // together.
            hp.world.setSupportShare(60);
            // Each truck starts with pack 0, the depot's. The others are dealt by k modulo the
            // number of trucks, so with three trucks packs 1, 2, 3 go to trucks 1, 2, 0.
            std::vector<std::vector<int16_t>> trucks(static_cast<std::size_t>(c.trucks),
                                                     std::vector<int16_t>{0});
            for (std::size_t k = 0; k < places.size(); ++k) {
                Placement& pack = hp.world.cities[k].pack;
                pack.size = {static_cast<int16_t>(edgeDraw(draw)),
                             static_cast<int16_t>(edgeDraw(draw)),
                             static_cast<int16_t>(edgeDraw(draw))};
                pack.orientation = static_cast<int16_t>(draw() % 6);
                pack.penalty = static_cast<int32_t>(volume(pack.size));
                if (k > 0) {
                    trucks[k % trucks.size()].push_back(static_cast<int16_t>(k));
                }
            }
            Individual plan = hp.plan(trucks);
            std::vector<std::vector<int16_t>> ids;
            std::vector<int16_t> all;
            for (const Tour& tour : plan.tours) {
                ids.push_back(sortedIds(tour));
                all.insert(all.end(), ids.back().begin(), ids.back().end());
            }
            // Copied before spacePack runs, so both heuristics start from the same lists.
            Individual byExtent = plan;
            for (Tour& tour : byExtent.tours) {
                tour.heuristicPack();
            }
            byExtent.evaluate();
            spacePack(plan);
            plan.evaluate();
            for (std::size_t t = 0; t < plan.tours.size(); ++t) {
                spaces += plan.tours[t].volSum;
                extents += byExtent.tours[t].volSum;
            }
            expectSoundLoads(plan, (c.flags & flag::SUPPORT) != 0 ? 60 : 0, why);
            std::vector<int16_t> after;
            for (std::size_t t = 0; t < plan.tours.size(); ++t) {
                const std::vector<int16_t> mine = sortedIds(plan.tours[t]);
                EXPECT_EQ(std::count(mine.begin(), mine.end(), 0), 1)
                    << why << ": the depot's pack";
                if ((c.flags & flag::ROUTING) != 0) {
                    EXPECT_EQ(mine, ids[t]) << why << ": with routes a truck keeps its packs";
                }
                after.insert(after.end(), mine.begin(), mine.end());
            }
            std::sort(all.begin(), all.end());
            std::sort(after.begin(), after.end());
            EXPECT_EQ(after, all) << why << ": every pack once";
        }
        // The volumes are summed over the eight seeds first, so a single cargo may go either way.
        EXPECT_GT(spaces, extents) << c.why;
    }
}

// Packs that fill the truck exactly, listed smallest first and turned at
// random: the best fits fill every space and leave nothing behind.
TEST(SpacePackTest, PacksThatTileTheTruckAreAllLoaded) {
    struct Tiling {
        const char* why;
        Triple truck;
        std::vector<Triple> packs;
    };
    // The volumes add up to the truck's: 27 + 27 + 54 + 108 = 216 = 6 x 6 x 6 in the first case.
    // In the flat truck a pack such as {3, 1, 3} fits only when turned so that its edge of 1
    // points up.
    const Tiling cases[] = {
        {"a slab, a bar and two cubes", {6, 6, 6}, {{3, 3, 3}, {3, 3, 3}, {3, 6, 3}, {6, 3, 6}}},
        {"bricks of two kinds",
         {8, 4, 4},
         {{2, 4, 2}, {4, 2, 2}, {2, 2, 4}, {2, 4, 2}, {4, 4, 2}, {4, 2, 4}}},
        {"a flat truck", {9, 6, 1}, {{3, 3, 1}, {3, 1, 3}, {6, 1, 3}, {1, 6, 3}}},
    };
    for (const Tiling& c : cases) {
        HandmadePlans::Coordinates places(c.packs.size() + 1, {0, 0});
        HandmadePlans hp(flag::PACKING | flag::MAXSPACE, places, 1);
        hp.world.setTruckSize(c.truck);
        // The other packs need the whole truck, so the depot's must take no room.
        hp.world.cities[0].pack.size = {0, 0, 0};
        std::vector<int16_t> list{0};
        for (std::size_t k = 0; k < c.packs.size(); ++k) {
            Placement& pack = hp.world.cities[k + 1].pack;
            pack.size = c.packs[k];
            pack.orientation = static_cast<int16_t>(k % 6);
            pack.location = {0, 0, 0};
            list.push_back(static_cast<int16_t>(k + 1));
        }
        Individual plan = hp.plan({list});
        spacePack(plan);
        EXPECT_EQ(plan.evaluate(), 0) << c.why;
        // Full volume together with no overlap means that no gap is left.
        EXPECT_EQ(plan.tour(0).volSum, volume(c.truck)) << c.why;
        expectSoundLoads(plan, 0, c.why);
    }
}

// Without routes a pack that fits no longer in its own truck goes to another;
// with routes each truck keeps its packs, and the pack stays behind.
TEST(SpacePackTest, OnlyPlansWithoutRoutesMovePacksBetweenTrucks) {
    // A truck of 4 x 2 x 2 holds two cubes of edge 2. The first has three and the second one, so
    // without routes a cube can cross over: the penalty is 0 and the second list grows to 3 with
    // the depot's. With routes the cube stays behind for 100 and the second list keeps 2.
    for (const uint32_t routing : {0u, flag::ROUTING | flag::RET2DEP}) {
        HandmadePlans hp(flag::PACKING | flag::MAXSPACE | routing, test::lineOfFive, 2);
        hp.world.setTruckSize({4, 2, 2});
        hp.world.cities[0].pack.size = {0, 0, 0};
        for (std::size_t k = 1; k < 5; ++k) {
            hp.world.cities[k].pack.size = {2, 2, 2};
        }
        Individual plan = hp.plan({{0, 1, 2, 3}, {0, 4}});
        spacePack(plan);
        const int32_t penalty = [&] {
            plan.evaluate();
            return plan.tour(0).penalty + plan.tour(1).penalty;
        }();
        EXPECT_EQ(penalty, routing == 0 ? 0 : 100) << routing;
        EXPECT_EQ(plan.tour(1).packCount, routing == 0 ? 3 : 2) << routing;
        expectSoundLoads(plan, 0, "two trucks of two packs");
    }
}

} // namespace
} // namespace halvane
