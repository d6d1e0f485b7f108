/*
 * Runs the packing operators on small plans whose packs differ in size, penalty and start
 * location, and checks what each operator may change. The fixture fills eight cities with packs;
 * cargo() puts them into a tour in id order and plan() gives such a cargo to each truck. A test
 * keeps a copy of the plan, applies the operator with a generator and compares the two plans. The
 * world has to be made before cargo() or plan() is called, because both read the packs from it.
 * Copies of a generator show how many numbers an operator draws.
 */
#include "base/random.h"
#include "packing/operators.h"
#include "plan/individual.h"
#include "plan/tour.h"
#include "support/draws.h"
#include "support/plan_world.h"
#include "world/random_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace halvane {
namespace {

using test::packIds;
using test::PlanWorld;

// Where the start locations end up after an operator.
enum class Locations { StayAtPositions, MoveWithPacks };

class PackingOperatorTest : public testing::Test {
protected:
    PlanWorld pw;

    // Packs of their own size and penalty, each starting at its own location.
    void SetUp() override { make(flag::PACKING, 1); }

    // A pack's values are computed from its id, so that a mix-up shows: pack 3 is 4 x 10 x 20,
    // costs 103, has orientation 3 and starts at {3, 6, 9}. A test that wants other values must
    // change them after this call and before it builds a plan.
    void make(uint32_t flags, int16_t trucks) {
        pw.make(flags, std::vector<test::Spot>(8, test::Spot{0, 0}), trucks, {5, 3, 2});
        for (int16_t id = 0; id < 8; ++id) {
            Placement& pack = pw.world.cities[static_cast<std::size_t>(id)].pack;
            pack.size = {int16_t(id + 1), 10, 20};
            pack.penalty = 100 + id;
            pack.orientation = int16_t(id % 6);
            pack.location = {id, int16_t(2 * id), int16_t(3 * id)};
        }
    }

    // Position i of the result holds pack i, which the expected id lists below count on. With
    // fewer than eight packs the lowest ids are loaded.
    Tour cargo(int16_t packs) const {
        Tour tour = pw.tour({}, {});
        for (int16_t id = 0; id < packs; ++id) {
            tour.addPack(pw.world.cities[static_cast<std::size_t>(id)].pack);
        }
        return tour;
    }

    // The trucks carry the same cargo, so an id is unique within a truck only, and the checks go
    // truck by truck.
    Individual plan(int16_t packsPerTruck) const {
        Individual individual(pw.world);
        for (Tour& tour : individual.tours) {
            tour.assign(cargo(packsPerTruck));
        }
        return individual;
    }

    // Every pack keeps its size and penalty, and its location follows the rule.
    void expectPacksKept(const Tour& before, const Tour& after, Locations locations,
                         const char* why) const {
        // Sorted copies compare the two lists without regard to order: a lost, added or doubled
        // pack fails here, a new order does not. Tests that care about the order compare packIds()
        // themselves.
        std::vector<int16_t> idsBefore = packIds(before);
        std::vector<int16_t> idsAfter = packIds(after);
        std::sort(idsBefore.begin(), idsBefore.end());
        std::sort(idsAfter.begin(), idsAfter.end());
        EXPECT_EQ(idsAfter, idsBefore) << why;
        for (int i = 0; i < after.packCount; ++i) {
            const Placement& pack = after.pack(i);
            // The world's own pack of the same id is the reference, since the operator may have
            // carried this pack to another position.
            const Placement& own = pw.world.cities[static_cast<std::size_t>(pack.id)].pack;
            EXPECT_EQ(pack.size, own.size) << why;
            EXPECT_EQ(pack.penalty, own.penalty) << why;
            // After a swap of positions 1 and 5, position 1 holds pack 5. Under StayAtPositions
            // its location has to be {1, 2, 3}, the one found there before; under MoveWithPacks it
            // would be {5, 10, 15}, pack 5's own.
            const Triple expected =
                locations == Locations::StayAtPositions ? before.pack(i).location : own.location;
            EXPECT_EQ(pack.location, expected) << why << ", position " << i;
        }
    }
};

TEST_F(PackingOperatorTest, ListOperationsMovePacksWithOrWithoutTheirLocations) {
    struct Case {
        const char* why;
        std::function<void(Tour&)> apply;
        std::vector<int16_t> expected;
        Locations locations;
    };
    // The last case reads the list as a ring cut into three runs: positions 2 to 3, then 6 over
    // the end to 1, then 4 to 5. Laid one after the other they give 2 3, 6 7 0 1, 4 5.
    const Case cases[] = {
        {"swapPacks exchanges two packs",
         [](Tour& t) { swapPacks(t, 1, 5); },
         {0, 5, 2, 3, 4, 1, 6, 7},
         Locations::StayAtPositions},
        {"swapPacks of a position with itself changes nothing",
         [](Tour& t) { swapPacks(t, 3, 3); },
         {0, 1, 2, 3, 4, 5, 6, 7},
         Locations::StayAtPositions},
        // Positions 6 and 1 exchange, then 7 and 0.
        {"invertPacks over the end of the list",
         [](Tour& t) { invertPacks(t, 6, 1); },
         {7, 6, 2, 3, 4, 5, 1, 0},
         Locations::StayAtPositions},
        {"translocatePacks rebuilds the list from three runs",
         [](Tour& t) { translocatePacks(t, 2, 3, 5); },
         {2, 3, 6, 7, 0, 1, 4, 5},
         Locations::MoveWithPacks},
    };
    for (const Case& c : cases) {
        const Tour before = cargo(8);
        Tour tour = before;
        c.apply(tour);
        EXPECT_EQ(packIds(tour), c.expected) << c.why;
        expectPacksKept(before, tour, c.locations, c.why);
    }
}

TEST_F(PackingOperatorTest, OperatorsKeepEveryPackOfEveryTruck) {
    using Operator = std::function<void(Individual&, Random&)>;
    struct Case {
        const char* why;
        Operator apply;
        OperatorKind kind;
        Locations locations;
    };
    const Case cases[] = {
        {"Orientation", orientationMutation, OperatorKind::Orientation, Locations::StayAtPositions},
        {"SwapAssignMutation", swapAssignMutation, OperatorKind::SwapAssignMutation,
         Locations::StayAtPositions},
        {"InvertAssignMutation", invertAssignMutation, OperatorKind::InvertAssignMutation,
         Locations::StayAtPositions},
        {"TranslocAssignMutation", translocAssignMutation, OperatorKind::TranslocAssignMutation,
         Locations::MoveWithPacks},
        {"HeuristicMutation", heuristicMutation, OperatorKind::HeuristicMutation,
         Locations::StayAtPositions},
        {"Mixer", mixer, OperatorKind::Mixer, Locations::StayAtPositions},
    };
    make(flag::PACKING, 2);
    for (const Case& c : cases) {
        for (uint16_t seed = 1; seed <= 50; ++seed) {
            const Individual before = plan(8);
            Individual individual = before;
            Random random;
            random.seedPrimary(seed);
            c.apply(individual, random);
            EXPECT_EQ(individual.kind, c.kind) << c.why;
            // Both trucks are checked: a pack that went from one to the other would leave one list
            // short and the other with a repeated id.
            for (std::size_t k = 0; k < 2; ++k) {
                expectPacksKept(before.tours[k], individual.tours[k], c.locations, c.why);
                for (int i = 0; i < 8; ++i) {
                    const int16_t orientation =
                        individual.tours[k].packs[std::size_t(i)].orientation;
                    EXPECT_TRUE(orientation >= 0 && orientation < 6) << c.why;
                }
            }
        }
    }
}

// Every draw of an orientation takes one number from the generator whatever
// UPRIGHT says, but under UPRIGHT only the codes 0 and 1, which keep a pack's
// height: the orientation mutation, the Mixer, a new plan's cargo and a
// random world's packs. Without it all six codes come up.
TEST_F(PackingOperatorTest, UprightDrawsOnlyTheTwoTurnsAboutTheVerticalAxis) {
    using Draw = std::function<std::vector<int16_t>(Random&)>;
    // The plan's packs start without a code, so that only drawn codes count.
    const auto blankPlan = [this] {
        Individual made = plan(8);
        for (Tour& tour : made.tours) {
            for (int i = 0; i < tour.packCount; ++i) {
                tour.pack(i).orientation = -1;
            }
        }
        return made;
    };
    // Skips the packs still at -1, which the operator left alone; what remains are the codes it
    // drew.
    const auto codes = [](const Individual& plan) {
        std::vector<int16_t> all;
        for (const Tour& tour : plan.tours) {
            for (int i = 0; i < tour.packCount; ++i) {
                if (tour.pack(i).orientation >= 0) {
                    all.push_back(tour.pack(i).orientation);
                }
            }
        }
        return all;
    };
    const struct {
        const char* why;
        Draw draw;
    } cases[] = {
        {"Orientation",
         [&](Random& random) {
             Individual made = blankPlan();
             orientationMutation(made, random);
             return codes(made);
         }},
        {"Mixer",
         [&](Random& random) {
             Individual made = blankPlan();
             mixer(made, random);
             return codes(made);
         }},
        {"a new plan's cargo",
         [&](Random& random) {
             // No blanking here: cargo(8) brings the codes 0 to 5, so if randomize() passed over
             // one of packs 2 to 5, its old code would fail the count under UPRIGHT.
             Tour tour = cargo(8);
             tour.randomize(random);
             std::vector<int16_t> all;
             for (int i = 0; i < tour.packCount; ++i) {
                 all.push_back(tour.pack(i).orientation);
             }
             return all;
         }},
        {"a random world",
         [&](Random& random) {
             pw.world.setCitiesInUse(8);
             randomWorld(pw.world, random);
             std::vector<int16_t> all;
             for (int c = 0; c < 8; ++c) {
                 all.push_back(pw.world.cities[static_cast<std::size_t>(c)].pack.orientation);
             }
             return all;
         }},
    };
    for (const auto& c : cases) {
        for (const uint32_t upright : {0u, flag::UPRIGHT}) {
            std::vector<bool> seen(6, false);
            for (uint16_t seed = 1; seed <= 200; ++seed) {
                // The world is made anew for each seed, because randomWorld() changes it and
                // because the flags differ between the two draws.
                make(flag::PACKING | upright, 2);
                Random random;
                random.seedPrimary(seed);
                // The copy has the same state as the original, so it delivers the same numbers to
                // the second draw.
                Random same = random;
                for (const int16_t code : c.draw(random)) {
                    // Ends the test at a bad code, which would otherwise index outside the six
                    // entries of seen.
                    ASSERT_TRUE(code >= 0 && code < 6) << c.why;
                    seen[static_cast<std::size_t>(code)] = true;
                }
                // The same number of draws either way.
                make(flag::PACKING | (upright ^ flag::UPRIGHT), 2);
                c.draw(same);
                // If one draw had taken more numbers than the other, the two generators would
                // stand at different places and their next numbers would, as a rule, differ.
                EXPECT_EQ(random.rand(), same.rand()) << c.why;
            }
            const auto turns = static_cast<std::size_t>(std::count(seen.begin(), seen.end(), true));
            EXPECT_EQ(turns, upright != 0 ? 2u : 6u) << c.why;
            if (upright != 0) {
                // The count alone would also accept two other codes, say 2 and 3.
                EXPECT_TRUE(seen[0] && seen[1]) << c.why;
            }
        }
    }
}

// One pack of one truck gets a new start location inside the truck.
TEST_F(PackingOperatorTest, LocationDrawsOneStartInsideTheTruck) {
    make(flag::PACKING, 2);
    const Triple truck = pw.world.getTruckSize();
    for (uint16_t seed = 1; seed <= 200; ++seed) {
        const Individual before = plan(8);
        Individual individual = before;
        Random random;
        random.seedPrimary(seed);
        locationMutation(individual, random);
        EXPECT_EQ(individual.kind, OperatorKind::Location);
        int changed = 0;
        for (std::size_t k = 0; k < 2; ++k) {
            EXPECT_EQ(packIds(individual.tours[k]), packIds(before.tours[k]));
            for (std::size_t i = 0; i < 8; ++i) {
                const Placement& pack = individual.tours[k].packs[i];
                const Placement& old = before.tours[k].packs[i];
                EXPECT_EQ(pack.orientation, old.orientation);
                if (!(pack.location == old.location)) {
                    ++changed;
                    EXPECT_TRUE(pack.location.x < truck.x && pack.location.y < truck.y &&
                                pack.location.z < truck.z);
                }
            }
        }
        // Pack 0 starts at {0, 0, 0}, a place the operator may draw again, so a seed can end with
        // no change at all; two changes would mean that it touched more than one pack.
        EXPECT_LE(changed, 1);
    }
}

TEST_F(PackingOperatorTest, HeuristicMutationNeverSwapsEqualPenalties) {
    for (int16_t id = 0; id < 8; ++id) {
        pw.world.cities[static_cast<std::size_t>(id)].pack.penalty = 500;
    }
    for (uint16_t seed = 1; seed <= 20; ++seed) {
        Individual individual = plan(8);
        Random random;
        random.seedPrimary(seed);
        heuristicMutation(individual, random);
        EXPECT_EQ(packIds(individual.tours[0]), (std::vector<int16_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    }
}

// Too few packs for a pair or a run: the operator draws only the truck, changes
// nothing and stamps its code. Mixer without PACKING draws nothing.
TEST_F(PackingOperatorTest, TooFewPacksEndWithoutChange) {
    using Operator = std::function<void(Individual&, Random&)>;
    struct Case {
        const char* why;
        uint32_t flags;
        Operator apply;
        OperatorKind kind;
        int16_t packs;
        // Numbers the operator takes from the generator: one for the truck, even though there is a
        // single truck, and none for the Mixer without PACKING.
        int draws;
    };
    // A pair needs two packs, so one is too few; the two run operators already give up at two
    // packs. The Mixer has its full eight, so what stops it is the missing flag.
    const Case cases[] = {
        {"SwapAssignMutation of one pack", flag::PACKING, swapAssignMutation,
         OperatorKind::SwapAssignMutation, 1, 1},
        {"HeuristicMutation of one pack", flag::PACKING, heuristicMutation,
         OperatorKind::HeuristicMutation, 1, 1},
        {"InvertAssignMutation of two packs", flag::PACKING, invertAssignMutation,
         OperatorKind::InvertAssignMutation, 2, 1},
        {"TranslocAssignMutation of two packs", flag::PACKING, translocAssignMutation,
         OperatorKind::TranslocAssignMutation, 2, 1},
        {"Mixer without PACKING", flag::ROUTING, mixer, OperatorKind::Mixer, 8, 0},
    };
    for (const Case& c : cases) {
        make(c.flags, 1);
        const Individual before = plan(c.packs);
        Individual individual = before;
        Random random;
        // Kept to count the draws: the operator has to leave the generator exactly c.draws numbers
        // further on.
        const Random start = random;
        c.apply(individual, random);
        EXPECT_TRUE(test::advancedBy(start, random, c.draws)) << c.why;
        EXPECT_EQ(individual.kind, c.kind) << c.why;
        expectPacksKept(before.tours[0], individual.tours[0], Locations::StayAtPositions, c.why);
        // expectPacksKept() ignores the order of the ids, so the order is compared on its own.
        EXPECT_EQ(packIds(individual.tours[0]), packIds(before.tours[0])) << c.why;
    }
}

} // namespace
} // namespace halvane
