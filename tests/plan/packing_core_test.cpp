#include "base/random.h"
#include "plan/cargo.h"
#include "plan/evaluation.h"
#include "plan/packing_memo.h"
#include "plan/tour.h"
#include "reference_packing.h"
#include "services/headless_services.h"
#include "world/random_world.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace halvane {
namespace {

std::ostream& operator<<(std::ostream& out, const Triple& t) {
    return out << '(' << t.x << ' ' << t.y << ' ' << t.z << ')';
}

std::ostream& operator<<(std::ostream& out, const Placement& p) {
    return out << p.id << ':' << p.orientation << p.location << p.size << p.penalty;
}

// Everything packing writes into a tour, as one text, so that a mismatch
// shows where the two cores part.
std::string resultOf(const Tour& tour) {
    std::ostringstream out;
    out << "packs";
    for (int i = 0; i < tour.packCount; ++i) {
        out << ' ' << tour.pack(i);
    }
    out << "\nloaded";
    for (int i = 0; i < tour.loadedCount; ++i) {
        out << ' ' << tour.loaded[static_cast<std::size_t>(i)];
    }
    out << "\nextent " << tour.extent << " penalty " << tour.penalty << " volSum " << tour.volSum
        << " length " << tour.length << "\nroute";
    for (int i = 0; i < tour.cityCount; ++i) {
        out << ' ' << tour.city(i);
    }
    return out.str();
}

struct WorldShape {
    const char* why;
    uint32_t flags;
    Triple truck;
    int16_t packs;
    // Edges from `shortestEdge` to below `longestEdge`; 0, 0: the random world's own.
    int16_t shortestEdge;
    int16_t longestEdge;
};

// A random world of 128 cities.
struct RandomWorld {
    RandomWorld(const WorldShape& shape, uint32_t modes, uint16_t seed) {
        world.setFlagWord(shape.flags | modes | flag::RET2DEP);
        world.setCitiesInUse(128);
        world.setTrucksInUse(1);
        world.setTruckSize(shape.truck);
        world.worldSize = 1000.0;
        random.seedPrimary(seed);
        randomWorld(world, random);
        if (shape.longestEdge > 0) {
            const auto edge = [&] {
                return static_cast<int16_t>(
                    shape.shortestEdge +
                    random.rnd(static_cast<int16_t>(shape.longestEdge - shape.shortestEdge)));
            };
            for (City& city : world.cities) {
                city.pack.size = {edge(), edge(), edge()};
            }
        }
        world.buildDistances();
    }

    HeadlessServices services;
    World world{services};
    Random random;
};

// A tour of that world carrying its first `packs` packs in a random genotype.
struct RandomCargo : RandomWorld {
    RandomCargo(const WorldShape& shape, uint32_t modes, uint16_t seed)
        : RandomWorld(shape, modes, seed) {
        tour.setTruck(shape.truck);
        for (int i = 0; i < shape.packs; ++i) {
            tour.addPack(world.cities[static_cast<std::size_t>(i)].pack);
        }
        tour.randomize(random);
    }

    Tour tour{world};
};

// Every combination of the three flags that steer the heuristic.
constexpr uint32_t modes[] = {
    0,
    flag::FINDSUP,
    flag::SETORIGIN,
    flag::FINDSUP | flag::SETORIGIN,
    flag::SORTORDER,
    flag::SORTORDER | flag::FINDSUP,
    flag::SORTORDER | flag::SETORIGIN,
    flag::SORTORDER | flag::FINDSUP | flag::SETORIGIN,
};

TEST(PackingCore, LoadsExactlyWhatTheReferenceLoads) {
    constexpr uint32_t both = flag::PACKING | flag::ROUTING;
    const WorldShape shapes[] = {
        // The benchmark's truck: it fills early and most packs are left out.
        {"default truck, 128 packs", both, {500, 300, 300}, 128, 0, 0},
        // Room for nearly all: every pack settles against many.
        {"large truck", both, {2000, 1100, 1000}, 40, 0, 0},
        // No route: take() only loads, and the depot's pack is a real one.
        {"packing only", flag::PACKING, {300, 200, 200}, 30, 0, 0},
        // Edges of every length down to 0, so orientations and zero sizes tie.
        {"short edges", both, {40, 40, 40}, 40, 0, 12},
        // Equal cubes that tile the truck: faces touch faces and walls, and
        // candidates tie on their extents.
        {"equal cubes", both, {400, 300, 200}, 40, 100, 101},
        // Two edge lengths: rows end flush with a wall or one short of it.
        {"two edge lengths", both, {303, 202, 202}, 60, 100, 102},
        // Small packs in a large truck: all 128 load, so every start is tried
        // by many later packs.
        {"128 small packs", both, {1000, 1000, 1000}, 128, 20, 80},
        // Starts plus sizes pass 2^15 and wrap in 16 bits.
        {"edges near the 16-bit limit", flag::PACKING, {32000, 32000, 32000}, 16, 1000, 24000},
    };
    for (const WorldShape& shape : shapes) {
        for (uint32_t mode : modes) {
            for (uint16_t seed = 1; seed <= 3; ++seed) {
                RandomCargo fast(shape, mode, seed);
                RandomCargo straight(shape, mode, seed);
                const auto where = [&](const char* step) {
                    return testing::Message() << shape.why << ", flags " << std::hex << mode
                                              << std::dec << ", seed " << seed << ": " << step;
                };
                EXPECT_EQ(evaluate(fast.tour), reference::evaluate(straight.tour))
                    << where("first evaluation");
                ASSERT_EQ(resultOf(fast.tour), resultOf(straight.tour))
                    << where("first evaluation");
                fast.tour.heuristicPack();
                reference::heuristicPack(straight.tour);
                ASSERT_EQ(resultOf(fast.tour), resultOf(straight.tour)) << where("heuristic");
                EXPECT_EQ(evaluate(fast.tour), reference::evaluate(straight.tour))
                    << where("evaluation of the heuristic's list");
                ASSERT_EQ(resultOf(fast.tour), resultOf(straight.tour))
                    << where("evaluation of the heuristic's list");
            }
        }
    }
}

// A memo keeps the heuristic's packings for repeats; a repeat must load,
// route and rewrite the tour as a full packing does, and a start that differs
// in the truck, the search or a pack must be packed in full.
TEST(PackingCore, PacksARepeatAsTheReference) {
    constexpr uint32_t both = flag::PACKING | flag::ROUTING;
    const WorldShape shapes[] = {
        {"default truck, 128 packs", both, {500, 300, 300}, 128, 0, 0},
        {"packing only", flag::PACKING, {300, 200, 200}, 30, 0, 0},
    };
    struct Change {
        const char* why;
        void (*apply)(Tour&, World&);
    };
    const Change changes[] = {
        {"the same tour", [](Tour&, World&) {}},
        // take() must put the cities back, as it does in a full packing.
        {"a route without its last cities",
         [](Tour& t, World&) { t.cityCount = static_cast<int16_t>(std::max(t.cityCount - 9, 0)); }},
        {"a shorter truck",
         [](Tour& t, World&) { t.truck.x = static_cast<int16_t>(t.truck.x - 60); }},
        {"a pack's other penalty", [](Tour& t, World&) { t.pack(t.packCount - 1).penalty += 1; }},
        // The packs before the change are placed as before, the rest anew.
        {"a middle pack turned",
         [](Tour& t, World&) {
             Triple& size = t.pack(t.packCount / 2).size;
             std::swap(size.x, size.z);
         }},
        {"the later half of the packs gone",
         [](Tour& t, World&) { t.packCount = static_cast<int16_t>(t.packCount / 2); }},
        {"the other search", [](Tour&, World& w) { w.setFlagWord(w.getFlags() ^ flag::FINDSUP); }},
    };
    for (const WorldShape& shape : shapes) {
        for (uint32_t mode : modes) {
            RandomCargo first(shape, mode, 1);
            const Tour start = first.tour;
            PackingMemo memo;
            PackingMemo::Packing placedAnew;
            first.tour.heuristicPack(&memo, &placedAnew);
            ASSERT_TRUE(placedAnew.held) << shape.why << ", flags " << std::hex << mode;
            memo.keep(placedAnew);
            ASSERT_FALSE(placedAnew.held);
            if ((mode & flag::SORTORDER) == 0) {
                std::array<Placement, World::maxCities> placed;
                std::array<bool, World::maxCities> leftOut{};
                const PackingMemo::Start kept{
                    start.truck, mode & (flag::FINDSUP | flag::SETORIGIN),
                    std::span<const Placement>(start.packs.data(),
                                               static_cast<std::size_t>(start.packCount))};
                ASSERT_EQ(memo.longestPrefix(kept, placed, leftOut).length, start.packCount)
                    << shape.why << ", flags " << std::hex << mode;
            }
            for (const Change& change : changes) {
                Tour fast = start;
                change.apply(fast, first.world);
                Tour straight = fast;
                fast.heuristicPack(&memo, &placedAnew);
                reference::heuristicPack(straight);
                EXPECT_EQ(resultOf(fast), resultOf(straight))
                    << shape.why << ", flags " << std::hex << mode << ": " << change.why;
                // A whole repeat gives the memo nothing new to keep.
                if (&change == &changes[0]) {
                    EXPECT_FALSE(placedAnew.held) << shape.why << ", flags " << std::hex << mode;
                }
                first.world.setFlagWord(shape.flags | mode | flag::RET2DEP);
            }
        }
    }
}

// The cargo keeps its own copy of the loaded packs for the scan; a tour copied
// over it with as many loaded packs must not settle against the old ones.
TEST(PackingCore, PlacesAgainstTheLoadOfACopiedTour) {
    const WorldShape shape{"", flag::PACKING, {400, 400, 400}, 20, 0, 0};
    RandomCargo first(shape, flag::FINDSUP, 1);
    RandomCargo second(shape, flag::FINDSUP, 2);
    first.tour.heuristicPack();
    second.tour.heuristicPack();
    ASSERT_EQ(first.tour.loadedCount, second.tour.loadedCount);
    Tour copy = first.tour;
    copy.assign(second.tour);
    Tour straight = second.tour;
    const Placement probe{0, {399, 399, 399}, {30, 30, 30}, 1, 1};
    EXPECT_EQ(copy.place(probe), reference::place(straight, probe));
    EXPECT_EQ(resultOf(copy), resultOf(straight));
}

} // namespace
} // namespace halvane
