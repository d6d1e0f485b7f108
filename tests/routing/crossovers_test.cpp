/*
 * Pins down how a child is mixed with a second parent, first by the bare crossovers and then by
 * the operators that draw a truck and apply one to it. The bare crossovers get their choices as
 * arguments or from a generator picked for the values its next draws give, so each expected route
 * can be worked out by hand. All tests share the fixture's world and replace its flag word where a
 * case needs other flags. Where an operator must not mix, the test also replays its draws and
 * compares the state of the two generators.
 */
#include "base/random.h"
#include "plan/individual.h"
#include "plan/tour.h"
#include "routing/crossovers.h"
#include "routing/mutations.h"
#include "support/draws.h"
#include "support/plan_world.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace halvane {
namespace {

using test::packIds;
using test::PlanWorld;
using test::routeOf;

const std::vector<test::Spot> spots = {{0, 0},   {10, 0},  {20, 5},  {30, 0},
                                       {40, 10}, {30, 20}, {20, 25}, {10, 20}};

class CrossoverTest : public testing::Test {
protected:
    PlanWorld pw;
    void SetUp() override { pw.make(flag::ROUTING, spots); }

    // Replaces the whole word instead of adding to it, so callers pass ROUTING or PACKING again
    // along with the flag under test.
    void useFlags(uint32_t flags) { pw.world.setFlagWord(flags); }
};

TEST_F(CrossoverTest, PmxTakesTheParentsRunByExchanges) {
    struct Case {
        const char* why;
        uint32_t flags;
        std::vector<int16_t> parent;
        // Both ends belong to the run. With s greater than t it goes on past the last position: 5
        // and 0 in a route of six mean position 5, then position 0.
        int16_t s, t;
        std::vector<int16_t> expected;
    };
    // In the wrapped case position 5 takes the parent's 0 first, so 0 and 5 exchange to give 5 1 2
    // 3 4 0; then position 0 takes 1, giving 1 5 2 3 4 0. REALIGN turns that until 0 leads and
    // keeps the cyclic order.
    const Case cases[] = {
        {"a run where both agree changes nothing", 0, {3, 1, 2, 0, 5, 4}, 1, 2, {0, 1, 2, 3, 4, 5}},
        // 3 comes to position 1 and 1 goes where 3 was; then 4 and 2 likewise.
        {"the displaced cities go where the parent's came from",
         0,
         {5, 3, 4, 0, 2, 1},
         1,
         2,
         {0, 3, 4, 1, 2, 5}},
        {"a run over the end of the route", 0, {1, 2, 3, 4, 5, 0}, 5, 0, {1, 5, 2, 3, 4, 0}},
        {"REALIGN turns the result back to the depot",
         flag::REALIGN,
         {1, 2, 3, 4, 5, 0},
         5,
         0,
         {0, 1, 5, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        useFlags(flag::ROUTING | c.flags);
        Tour child = pw.routeTour({0, 1, 2, 3, 4, 5});
        pmxCrossover(child, pw.routeTour(c.parent), c.s, c.t);
        EXPECT_EQ(routeOf(child), c.expected) << c.why;
    }
}

TEST_F(CrossoverTest, OrderReinsertsTheParentsRunAtTheDrawnPlace) {
    struct Case {
        const char* why;
        uint32_t flags;
        int16_t s, t;
        // Counts the remaining cities that come ahead of the run. With ins 2 the remaining 0 1 2 3
        // splits into 0 1 and 2 3, and 5 4 goes between them.
        int16_t ins;
        std::vector<int16_t> expected;
    };
    // The parent 0 5 4 3 2 1 has the run 5 4 on positions 1..2 and 1 0 on 5..0.
    const Case cases[] = {
        {"ins 0 puts the run in front", 0, 1, 2, 0, {5, 4, 0, 1, 2, 3}},
        {"REALIGN turns the route back to the depot", flag::REALIGN, 1, 2, 0, {0, 1, 2, 3, 5, 4}},
        {"the last place appends the run", 0, 1, 2, 4, {0, 1, 2, 3, 5, 4}},
        {"a place among the remaining cities", 0, 1, 2, 2, {0, 1, 5, 4, 2, 3}},
        {"a run over the end keeps the parent's order", 0, 5, 0, 1, {2, 1, 0, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        useFlags(flag::ROUTING | c.flags);
        Tour child = pw.routeTour({0, 1, 2, 3, 4, 5});
        // Four cities remain without the run's two, and the run can go before, between or behind
        // them: five places, 0 to 4.
        const int16_t places = 6 + 1 - 2; // both runs hold two cities
        Random random = test::generatorWhere([&](Random& r) { return r.rnd(places) == c.ins; });
        // Copied before the call so that the draws consumed can be counted from it. The place is
        // the only draw, since s and t are given.
        const Random before = random;
        orderCrossover(child, pw.routeTour({0, 5, 4, 3, 2, 1}), c.s, c.t, random);
        EXPECT_EQ(routeOf(child), c.expected) << c.why;
        EXPECT_TRUE(test::advancedBy(before, random, 1)) << c.why;
    }
}

TEST_F(CrossoverTest, CyclicTakesTheParentsCitiesOnOneCycle) {
    struct Case {
        const char* why;
        std::vector<int16_t> parent;
        // The position where the cycle starts, which the crossover draws itself. From 1 in the
        // last case the parent holds 2, which the child has at position 2; the parent holds 1
        // there, which closes the cycle. Positions 3 and 4 keep the child's cities.
        int16_t start;
        std::vector<int16_t> expected;
    };
    const Case cases[] = {
        {"a cycle over all positions copies the parent", {1, 2, 3, 4, 0}, 0, {1, 2, 3, 4, 0}},
        {"a cycle of one position changes nothing", {0, 2, 1, 4, 3}, 0, {0, 1, 2, 3, 4}},
        {"a cycle of two positions exchanges them", {0, 2, 1, 4, 3}, 1, {0, 2, 1, 3, 4}},
    };
    for (const Case& c : cases) {
        Tour child = pw.routeTour({0, 1, 2, 3, 4});
        Random random = test::generatorWhere([&](Random& r) { return r.rnd(5) == c.start; });
        cyclicCrossover(child, pw.routeTour(c.parent), random);
        EXPECT_EQ(routeOf(child), c.expected) << c.why;
    }
}

// Four packs, child ids 0 1 2 3 and parent ids 3 2 1 0. The run draw gives
// s = 1, t = 2 (parent ids 2 1) and ins = 0, so the loading order becomes
// 2 1 0 3 whatever the cuts.
TEST_F(CrossoverTest, PackXOverMixesPositionsByCutsAndPacksByOrder) {
    useFlags(flag::PACKING);
    for (int16_t id = 0; id < 4; ++id) {
        // Size and penalty differ by id, so a pack that picked up another's data shows: id 2 has
        // size 3, 20, 30 and penalty 102.
        pw.world.cities[static_cast<std::size_t>(id)].pack.size = {int16_t(id + 1), 20, 30};
        pw.world.cities[static_cast<std::size_t>(id)].pack.penalty = 100 + id;
    }
    struct Case {
        const char* why;
        // The first position taken from the parent; the positions before it keep the child's
        // values.
        int16_t cut; // the orientation cut and all three location cuts
    };
    const Case cases[] = {
        {"all cuts at 0 take every orientation and location from the parent", 0},
        {"cuts at 3 take only the last position from the parent", 3},
    };
    for (const Case& c : cases) {
        Tour child = pw.tour({0, 1, 2, 3}, {});
        Tour parent = pw.tour({3, 2, 1, 0}, {});
        for (int16_t i = 0; i < 4; ++i) {
            // Each value tells its source and position: at position 3 the parent has orientation 4
            // and location 13, 23, 33, the child 0 and 3, 3, 3.
            child.pack(i).orientation = 0;
            child.pack(i).location = {i, i, i};
            parent.pack(i).orientation = int16_t(i + 1);
            parent.pack(i).location = {int16_t(10 + i), int16_t(20 + i), int16_t(30 + i)};
        }
        Random random = test::generatorWhere([&](Random& r) {
            // The draws follow the order in which the crossover uses them: four cuts, then s, t
            // and ins. The last has bound 3 because two remaining packs leave three places.
            for (int axis = 0; axis < 4; ++axis) {
                if (r.rnd(4) != c.cut) {
                    return false;
                }
            }
            return r.rnd(4) == 1 && r.rnd(4) == 2 && r.rnd(3) == 0;
        });
        packXOver(child, parent, random);
        EXPECT_EQ(packIds(child), (std::vector<int16_t>{2, 1, 0, 3})) << c.why;
        for (int16_t i = 0; i < 4; ++i) {
            const Placement& pack = child.pack(i);
            // Looked up by the id now at this position, because size and penalty travel with the
            // pack while orientation and location belong to the position. At cut 3, position 0
            // ends with pack 2 but still has the child's orientation 0 and location 0, 0, 0.
            const Placement& own = pw.world.cities[static_cast<std::size_t>(pack.id)].pack;
            EXPECT_EQ(pack.size, own.size) << c.why << ": a pack keeps its size";
            EXPECT_EQ(pack.penalty, own.penalty) << c.why;
            const bool fromParent = i >= c.cut;
            EXPECT_EQ(pack.orientation, fromParent ? i + 1 : 0) << c.why << " position " << i;
            const Triple expected = fromParent
                                        ? Triple{int16_t(10 + i), int16_t(20 + i), int16_t(30 + i)}
                                        : Triple{i, i, i};
            EXPECT_EQ(pack.location, expected) << c.why << " position " << i;
        }
    }
}

// The wrapper always draws the truck. When it does not mix, the child keeps
// its tours and only a new sex is drawn after the truck.
TEST_F(CrossoverTest, WrapperSkipsTheMixingWhenItCannotOrMustNot) {
    using Operator = std::function<void(Individual&, const Individual&, Random&)>;
    struct Kind {
        Operator apply;
        OperatorKind kind;
    };
    const Kind pmx{pmxOperator, OperatorKind::PMX};
    const Kind order{orderOperator, OperatorKind::Order};
    const Kind cyclic{cyclicOperator, OperatorKind::Cyclic};
    const Kind xOver{xOverOperator, OperatorKind::XOver};
    using Routes = std::vector<std::vector<int16_t>>;
    // Both plans have four cities on each truck but differ in one, 3 against 4 on truck 0 and 4
    // against 3 on truck 1, so mixing is ruled out whichever truck is drawn.
    const Routes distributed = {{0, 1, 2, 3}, {0, 4, 5, 6}};
    const Routes otherwise = {{0, 1, 2, 4}, {0, 3, 5, 6}};
    struct Case {
        const char* why;
        Kind op;
        uint32_t flags;
        Routes child;
        Routes mate;
        int16_t mateSex;
        // Whether the child gets the operator's kind. Equal sexes under SEX leave Survivor, while
        // a drawn truck that cannot be mixed still gets the stamp.
        bool stamps;
    };
    const uint32_t both = flag::ROUTING | flag::PACKING;
    const Case cases[] = {
        {"SEX with equal sexes: PMX",
         pmx,
         both | flag::SEX,
         {{0, 1, 2, 3}},
         {{0, 3, 2, 1}},
         0,
         false},
        {"SEX with equal sexes: Order",
         order,
         both | flag::SEX,
         {{0, 1, 2, 3}},
         {{0, 3, 2, 1}},
         0,
         false},
        {"SEX with equal sexes: Cyclic",
         cyclic,
         both | flag::SEX,
         {{0, 1, 2, 3}},
         {{1, 2, 3, 0}},
         0,
         false},
        {"SEX with equal sexes: XOver",
         xOver,
         both | flag::SEX,
         {{0, 1, 2, 3}},
         {{0, 3, 2, 1}},
         0,
         false},
        // The trucks of the two parents hold different cities and packs.
        {"different cities: PMX", pmx, both, distributed, otherwise, 0, true},
        {"different cities: Order", order, both, distributed, otherwise, 0, true},
        {"different cities: Cyclic", cyclic, both, distributed, otherwise, 0, true},
        {"different packs: XOver", xOver, both, distributed, otherwise, 0, true},
        {"two cities have no run: PMX", pmx, both, {{0, 1}}, {{1, 0}}, 0, true},
        {"two cities have no run: Order", order, both, {{0, 1}}, {{1, 0}}, 0, true},
        {"two packs have no run: XOver", xOver, both, {{0, 1}}, {{1, 0}}, 0, true},
    };
    for (const Case& c : cases) {
        useFlags(c.flags);
        pw.world.setTrucksInUse(static_cast<int16_t>(c.child.size()));
        pw.world.tourCount = static_cast<int16_t>(c.child.size());
        Individual child(pw.world);
        Individual mate(pw.world);
        for (std::size_t k = 0; k < c.child.size(); ++k) {
            child.tours[k].assign(pw.routeTour(c.child[k]));
            mate.tours[k].assign(pw.routeTour(c.mate[k]));
        }
        child.sex = 0;
        mate.sex = c.mateSex;
        Random random;
        // Starts from the same state and repeats by hand the draws the operator has to make.
        Random replay = random;
        c.op.apply(child, mate, random);
        // The truck is drawn even when there is only one. The value is not needed, because no
        // truck may change.
        replay.rnd(static_cast<int16_t>(c.child.size()));
        // This chance call also moves the replay on, so it has to come before the comparison of
        // the two states.
        EXPECT_EQ(child.sex, replay.chance(0x3FFF) ? 1 : 0) << c.why;
        EXPECT_TRUE(test::advancedBy(replay, random, 0)) << c.why;
        EXPECT_EQ(child.kind, c.stamps ? c.op.kind : OperatorKind::Survivor) << c.why;
        for (std::size_t k = 0; k < c.child.size(); ++k) {
            EXPECT_EQ(routeOf(child.tours[k]), c.child[k]) << c.why;
            EXPECT_EQ(packIds(child.tours[k]), c.child[k]) << c.why;
        }
    }
}

// With SEX and different sexes, or without SEX, the operator mixes and stamps.
TEST_F(CrossoverTest, WrapperMixesTheDrawnTruck) {
    const uint32_t flagSets[] = {flag::ROUTING, flag::ROUTING | flag::SEX};
    for (uint32_t flags : flagSets) {
        useFlags(flags);
        pw.world.setTrucksInUse(2);
        pw.world.tourCount = 2;
        Individual child(pw.world);
        Individual mate(pw.world);
        child.tours[0].assign(pw.routeTour({0, 1, 2, 3}));
        child.tours[1].assign(pw.routeTour({0, 4, 5, 6, 7}));
        mate.tours[0].assign(pw.routeTour({0, 1, 2, 3}));
        mate.tours[1].assign(pw.routeTour({4, 5, 6, 7, 0}));
        child.sex = 0;
        mate.sex = 1;
        // Truck 1; the mate's route is the child's turned by one, so the cycle from
        // any start covers every position.
        Random random = test::generatorWhere([](Random& r) { return r.rnd(2) == 1; });
        // The cycle's start is left to chance. From 0 it runs through positions 1, 2, 3 and 4 and
        // back to 0, so truck 1 becomes the mate's route.
        cyclicOperator(child, mate, random);
        EXPECT_EQ(routeOf(child.tours[0]), (std::vector<int16_t>{0, 1, 2, 3}));
        EXPECT_EQ(routeOf(child.tours[1]), routeOf(mate.tours[1]));
        EXPECT_EQ(child.kind, OperatorKind::Cyclic);
    }
}

} // namespace
} // namespace halvane
