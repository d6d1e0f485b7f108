/*
 * Checks one generation step of a population on hand-made routes whose lengths are known in
 * advance, so each expected ranking and figure can be worked out by hand. A test builds a small
 * world, offers plans, runs step, then reads back the kept plans, the figures and the busy frames.
 * Without ALTPOP the offered plans join the population itself; with it they wait in a second
 * population until step accepts or rejects them. Plans get their fitness inside step, so the order
 * of offering is not yet a ranking.
 */
#include "base/random.h"
#include "engine/population.h"
#include "engine/statistics.h"
#include "support/handmade_plans.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace halvane {
namespace {

using Route = std::vector<int16_t>;
using Fitnesses = std::vector<int32_t>;

// Routes over the five cities of the line and their lengths (RET2DEP clear).
const Route r40{0, 1, 2, 3, 4};
const Route r50{0, 1, 2, 4, 3};
const Route r60{0, 2, 1, 3, 4};
const Route r70{0, 2, 1, 4, 3};
const Route r80{0, 3, 1, 2, 4};
const Route r90{0, 4, 1, 2, 3};
const Route r90b{0, 2, 4, 1, 3}; // two more plans of the same length
const Route r90c{0, 4, 2, 1, 3};

Route routeOf(const Individual& individual, int truck = 0) {
    const Tour& tour = individual.tour(truck);
    // The tour's list can be longer than the part in use; cityCount marks where the route ends.
    return {tour.cities.begin(), tour.cities.begin() + tour.cityCount};
}

class PopulationTest : public testing::Test {
protected:
    // Can be called again within one test, as the loops over cases do. Both populations go before
    // the plans are replaced, because they were made from the world the plans own. The size limit
    // is set before the populations are made, and the recorded frames are cleared last so that a
    // test counts from its own first call.
    void make(uint32_t flags, int16_t maxIndividuals = 3, int16_t trucks = 1) {
        alternative.reset();
        population.reset();
        plans = std::make_unique<test::HandmadePlans>(flags, test::lineOfFive, trucks);
        world().setMaxIndividuals(maxIndividuals);
        population = makePopulation(world());
        if ((flags & flag::ALTPOP) != 0) {
            alternative = makePopulation(world());
            population->attachAlternative(*alternative);
        }
        statistics.reset();
        plans->services.shown.clear();
    }

    World& world() { return plans->world; }

    // Makes single-truck plans, one from each route. The function returns void because ASSERT_TRUE
    // leaves it by a plain return; a failed append ends this helper but not the calling test.
    void offer(const std::vector<Route>& routes, OperatorKind kind = OperatorKind::Survivor) {
        for (const Route& route : routes) {
            Individual child = plans->plan({route});
            child.kind = kind;
            ASSERT_TRUE(population->appendToAlternative(child));
        }
    }

    static Fitnesses fitnesses(const Population& p) {
        Fitnesses result;
        // Slots from count onwards can still hold old plans, so they are left out here.
        for (int i = 0; i < p.count; ++i) {
            result.push_back(p.individual(i).getFitness());
        }
        return result;
    }

    // The primary generator's next output, taken from a copy.
    static int16_t nextDraw(Random random) { return random.rand(); }

    // Declared before the populations so that it is destroyed after them: members go in reverse
    // order, and the populations were made from its world.
    std::unique_ptr<test::HandmadePlans> plans;
    OwnedPopulation population;
    OwnedPopulation alternative;
    // Must stay above statistics, whose initializer uses it.
    NullDisplay display;
    Statistics statistics{display};
    Random random;
};

TEST_F(PopulationTest, StepSortsParentsAndChildrenTogetherAndCutsDown) {
    make(flag::ROUTING, 3);
    offer({r80, r50, r90}, OperatorKind::Survivor);
    offer({r40}, OperatorKind::Inversion);
    offer({r70}, OperatorKind::Survivor);
    // Slots still follow the order of offering here: 80, 50, 90, 40, 70.
    population->individual(2).sex = 1; // the 90 plan, dropped by the cut-down
    population->individual(4).sex = 1; // the 70 plan, kept

    EXPECT_EQ(population->step(random, statistics), 40);

    EXPECT_EQ(fitnesses(*population), (Fitnesses{40, 50, 70}));
    EXPECT_EQ(population->countBeforeCut, 5);
    EXPECT_EQ(population->dupes, 0);
    EXPECT_EQ(population->best, 40);
    EXPECT_EQ(population->mean, 53); // 160 / 3, truncated
    // The worst of the kept plans, not of the five offered.
    EXPECT_EQ(population->poor, 70);
    // The mark on the 90 plan must not count: the share is taken after the cut, over three plans
    // of which one is marked.
    EXPECT_DOUBLE_EQ(population->sexShare, 1.0 / 3.0);
    // The spread between worst and best as a percentage of the best: (70 - 40) / 40 is 75 percent.
    EXPECT_DOUBLE_EQ(population->diff, 75.0);
    EXPECT_EQ(population->generation, 1);
    EXPECT_EQ(statistics.generationCounts[0], 1);  // the Inversion child
    EXPECT_EQ(statistics.generationCounts[16], 2); // the two kept parents
    EXPECT_EQ(statistics.bestFitness, 40);
    for (int i = 0; i < population->count; ++i) {
        // The step counts the kinds first and then resets them, so the Inversion child enters the
        // next generation as a parent.
        EXPECT_EQ(population->individual(i).kind, OperatorKind::Survivor);
    }
    // One cursor frame per evaluation between begin and end.
    EXPECT_EQ(plans->services.shown, (std::vector<int>{0, 1, 2, 3, 4, 5, -1}));
}

// Under Diversity a plan with the routes of a better one survives only when
// too few others are left (not here); the survivors keep their order by fitness.
TEST_F(PopulationTest, DiversityDropsPlansWithABetterOnesRoutes) {
    // Sorted, the offer is 40, 40, 50, 60. With 0 the plain cut to three keeps both copies of r40;
    // with 1 or 5 the second copy gives way to the 60 plan.
    const std::pair<int16_t, Fitnesses> cases[] = {
        {0, {40, 40, 50}},
        {1, {40, 50, 60}},
        {5, {40, 50, 60}},
    };
    for (const auto& [diversity, survivors] : cases) {
        SCOPED_TRACE(diversity);
        make(flag::ROUTING, 3);
        world().setDiversity(diversity);
        offer({r60, r40, r50, r40});
        population->step(random, statistics);
        EXPECT_EQ(fitnesses(*population), survivors);
        // The repeated plan still counts here, unlike one taken out by duplicate removal.
        EXPECT_EQ(population->countBeforeCut, 4);
    }
}

TEST_F(PopulationTest, PlansThatRankEqualKeepTheirOrder) {
    make(flag::ROUTING, 5);
    // Three plans tie at 90, with r90b between two copies of r90, so a sort that is not stable
    // could show up in the routes although the fitnesses look right.
    offer({r90, r60, r90b, r40, r90});
    population->step(random, statistics);
    EXPECT_EQ(fitnesses(*population), (Fitnesses{40, 60, 90, 90, 90}));
    EXPECT_EQ(routeOf(population->individual(2)), r90);
    EXPECT_EQ(routeOf(population->individual(3)), r90b);
    EXPECT_EQ(routeOf(population->individual(4)), r90);
}

TEST_F(PopulationTest, LastImprovementIsTheStepThatLoweredTheBest) {
    make(flag::ROUTING, 3);
    offer({r60, r70});
    population->step(random, statistics);
    population->step(random, statistics);
    EXPECT_EQ(population->lastImprovement, 1); // no step lowered the best yet
    offer({r40});
    population->step(random, statistics);
    // The third step begins at generation 2 and records that number; generation itself reads 3
    // once the step is over.
    EXPECT_EQ(population->lastImprovement, 2);
    EXPECT_EQ(population->generation, 3);
}

struct DuplicateCase {
    const char* why;
    uint32_t flags;
    int16_t niche;
    std::vector<std::vector<Route>> plans; // one route per truck
    int16_t dupes;
    Fitnesses kept;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the reason instead of the
// raw bytes of the case.
void PrintTo(const DuplicateCase& c, std::ostream* out) {
    *out << c.why;
}

class DuplicateRemovalTest : public PopulationTest,
                             public testing::WithParamInterface<DuplicateCase> {};

TEST_P(DuplicateRemovalTest, RemovesNeighboursThatAreDuplicates) {
    const DuplicateCase& c = GetParam();
    // The first plan sets the number of trucks, so all plans of a case need equally many routes.
    // The limit of 8 is above any case's offer, which leaves duplicate removal as the one cause of
    // a missing plan.
    make(flag::ROUTING | c.flags, 8, static_cast<int16_t>(c.plans.front().size()));
    world().setNiche(c.niche);
    for (const auto& routes : c.plans) {
        ASSERT_TRUE(population->appendToAlternative(plans->plan(routes)));
    }
    population->step(random, statistics);
    EXPECT_EQ(population->dupes, c.dupes);
    EXPECT_EQ(fitnesses(*population), c.kept);
    // The count is taken after duplicates are removed and before the cut to the size limit.
    EXPECT_EQ(population->countBeforeCut, static_cast<int16_t>(c.kept.size()));
}

const Route to1{0, 1}; // length 10
const Route to2{0, 2}; // length 20

// Comparison happens between neighbours after sorting, so in the first case the three copies of
// r40 come together and two go. In the swapped case both plans total 10 + 20 = 30, but truck by
// truck 10 meets 20; DUPES therefore keeps both while SIMILAR drops one.
INSTANTIATE_TEST_SUITE_P(
    Population, DuplicateRemovalTest,
    testing::Values(
        DuplicateCase{"three identical plans leave one copy",
                      flag::DUPES,
                      0,
                      {{r40}, {r50}, {r40}, {r40}},
                      2,
                      {40, 50}},
        DuplicateCase{"DUPES compares each truck: swapped tours differ",
                      flag::DUPES,
                      0,
                      {{to1, to2}, {to2, to1}},
                      0,
                      {30, 30}},
        DuplicateCase{"SIMILAR alone compares the fitness only",
                      flag::SIMILAR,
                      0,
                      {{to1, to2}, {to2, to1}},
                      1,
                      {30}},
        DuplicateCase{"a Niche without PACKING stops every removal",
                      flag::SIMILAR,
                      3,
                      {{r40}, {r40}},
                      0,
                      {40, 40}},
        DuplicateCase{
            "without DUPES and SIMILAR nothing is removed", 0, 0, {{r40}, {r40}}, 0, {40, 40}}),
    [](const testing::TestParamInfo<DuplicateCase>& info) {
        // Test names may hold only letters, digits and underscores, so the sentences in why cannot
        // serve as names.
        return "Case" + std::to_string(info.index);
    });

TEST_F(PopulationTest, RemovalDropsTheFirstOfTwoDuplicatesAndShiftsTheRestDown) {
    make(flag::ROUTING | flag::DUPES, 4);
    // The three 90 plans visit the cities in different orders, yet DUPES takes them as duplicates
    // because their tour lengths agree. r90 goes against r90b, then r90b against r90c, so the last
    // one stays.
    offer({r40, r90, r90b, r90c});
    population->step(random, statistics);
    ASSERT_EQ(population->count, 2);
    EXPECT_EQ(routeOf(population->individual(1)), r90c);
    // Begin, four evaluations, two removals, end.
    EXPECT_EQ(plans->services.shown.size(), 8u);
}

// Under PACKING the comparisons of neighbours run on the workers; the step
// keeps what it keeps on one thread.
TEST_F(PopulationTest, RemovalOnWorkersLeavesWhatOneThreadLeaves) {
    const std::vector<Route> offered{r40, r40,  r50,  r40,  r40, r40, r60, r60,
                                     r90, r90b, r90c, r90c, r70, r70, r80, r80};
    const auto stepOn = [&](const Workers& workers) {
        make(flag::ROUTING | flag::PACKING | flag::DUPES, 16);
        for (int16_t k = 0; k < 5; ++k) {
            world().cities[static_cast<std::size_t>(k)].pack.location = {
                static_cast<int16_t>(2 * k), 0, 0}; // side by side: every pack fits
        }
        offer(offered);
        population->step(random, statistics, workers);
        std::vector<Route> slots;
        // Runs over all offered slots, past count, so that the leftovers behind the kept plans
        // must match as well.
        for (int i = 0; i < static_cast<int>(offered.size()); ++i) {
            slots.push_back(routeOf(population->individual(i)));
        }
        return std::make_tuple(population->dupes, fitnesses(*population), slots,
                               plans->services.shown.size());
    };
    const auto one = stepOn(Workers{});
    ASSERT_GT(std::get<0>(one), 0) << "some are dropped";
    ASSERT_GE(std::get<1>(one).size(), 3u) << "and several kept";
    EXPECT_EQ(stepOn(Workers(4)), one) << "dupes, kept fitnesses, every slot, busy ticks";
}

// Three packing plans of equal fitness (every pack fits); the second pack of
// the "apart" plan settles elsewhere, so it is less similar to the others.
class NicheTest : public PopulationTest, public testing::WithParamInterface<int16_t> {
protected:
    Individual packingPlan(int16_t secondY) {
        Individual plan = plans->plan({{1, 2}});
        // With 0 the second pack sits at 8 along the first axis; any other value puts it at 0
        // there and moves it along the second axis instead.
        plan.tours[0].packs[1].location = {static_cast<int16_t>(secondY == 0 ? 8 : 0), secondY, 0};
        return plan;
    }
};

TEST_P(NicheTest, PackSimilarityBelowTheNicheKeepsEqualPlans) {
    make(flag::PACKING | flag::SIMILAR, 8);
    world().setNiche(GetParam());
    Individual apart = packingPlan(8);
    Individual same = packingPlan(0);
    {
        // Evaluates copies, so the plans offered below are still as packingPlan made them.
        Individual a = apart, b = same;
        a.evaluate();
        b.evaluate();
        ASSERT_EQ(a.getFitness(), b.getFitness());
        ASSERT_EQ(a.packSimilarity(b), 8);
        ASSERT_EQ(b.packSimilarity(b), 10);
    }
    population->appendToAlternative(apart);
    population->appendToAlternative(same);
    population->appendToAlternative(same);
    population->step(random, statistics);
    // Neighbours have similarities 8 and 10, and a pair is a duplicate when its similarity reaches
    // the Niche. So 0 removes two, 9 and 10 remove the identical pair's first plan, and 11 removes
    // none.
    const int16_t expected = GetParam() == 0 ? 2 : (GetParam() <= 10 ? 1 : 0);
    EXPECT_EQ(population->dupes, expected) << "Niche " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Population, NicheTest, testing::Values<int16_t>(0, 9, 10, 11));

TEST_F(PopulationTest, LargePenaltiesDoNotWrapTheMean) {
    make(flag::PACKING, 3);
    for (City& city : world().cities) {
        city.pack.size = {20, 2, 2}; // longer than the truck: never loaded
        city.pack.penalty = 0x40000000;
    }
    offer({{1, 2}, {1}});
    population->step(random, statistics);
    // Two unloaded packs would cost 0x80000000, one more than int32_t can hold, so that fitness
    // stops at 0x7FFFFFFF. The sum for the mean passes the range too and needs 64 bits.
    EXPECT_EQ(fitnesses(*population), (Fitnesses{0x40000000, 0x7FFFFFFF}));
    EXPECT_EQ(population->mean, static_cast<int32_t>((int64_t{0x40000000} + 0x7FFFFFFF) / 2));
}

TEST_F(PopulationTest, DiffIsZeroWhenTheBestCostsNothing) {
    make(flag::PACKING, 3);
    // Without ROUTING the distance costs nothing, and all packs fit, so the best is 0 and a
    // percentage of it would divide by zero.
    offer({{1}, {1, 2}});
    population->step(random, statistics);
    EXPECT_EQ(population->best, 0);
    EXPECT_EQ(population->diff, 0.0);
}

class AltPopTest : public PopulationTest {
protected:
    void makeAltPop(uint32_t flags) {
        make(flag::ROUTING | flag::ALTPOP | flags, 3);
        world().setStartTemperature(100.0);
        world().setAnnealFactor(0.5);
        // Set by hand because these tests call neither fillAlternative nor disturb, which copy the
        // start temperature into the population.
        population->temperature = 100.0;
    }
};

TEST_F(AltPopTest, FirstStepAcceptsWorseOffspringButStillDraws) {
    makeAltPop(flag::ANNEALING);
    offer({r60, r40, r50});
    EXPECT_EQ(alternative->count, 3);
    EXPECT_EQ(population->count, 0);
    Random before = random;
    before.rand(); // the annealing draw: 40 against the unevaluated 0
    population->step(random, statistics);
    EXPECT_EQ(nextDraw(random), nextDraw(before));
    EXPECT_EQ(fitnesses(*population), (Fitnesses{40, 50, 60}));
    EXPECT_EQ(alternative->count, 0);
    EXPECT_DOUBLE_EQ(population->temperature, 50.0);
}

TEST_F(AltPopTest, RejectionKeepsTheParentsButTakesTheOffspringCount) {
    makeAltPop(flag::ANNEALING);
    offer({r40, r50, r60});
    population->step(random, statistics);
    population->temperature = 1e-9; // a worse generation is then never accepted
    offer({r90, r80});
    Random before = random;
    before.rand();
    population->step(random, statistics);
    EXPECT_EQ(nextDraw(random), nextDraw(before));
    // The two rejected children leave their number behind: count falls from 3 to 2, so the 60 plan
    // drops out although no child came in.
    EXPECT_EQ(fitnesses(*population), (Fitnesses{40, 50}));
    EXPECT_EQ(population->countBeforeCut, 2);
    // A rejected generation does not cool; an accepted one multiplies by the factor, as 100 to 50
    // in the first step.
    EXPECT_EQ(population->temperature, 1e-9);
}

TEST_F(AltPopTest, BetterOffspringReplaceAllSlotsWithoutADraw) {
    makeAltPop(flag::ANNEALING | flag::DUPES);
    offer({r60, r70, r80});
    population->step(random, statistics);
    offer({r50, r40, r40});
    Random before = random;
    population->step(random, statistics);
    EXPECT_EQ(nextDraw(random), nextDraw(before));
    // Sorted offspring are 40, 40, 50. Removing the first 40 shifts the rest down to 40, 50 and
    // leaves the old 50 in the third slot.
    EXPECT_EQ(fitnesses(*population), (Fitnesses{40, 50}));
    // Every slot up to maxIndividuals is copied: the third one holds what the
    // duplicate removal left in the offspring's freed slot.
    EXPECT_EQ(population->individual(2).getFitness(), 50);
    EXPECT_DOUBLE_EQ(population->temperature, 25.0);
}

TEST_F(AltPopTest, GoldCageKeepsTheBestOffspringForTheNextGeneration) {
    makeAltPop(flag::GOLDCAGE);
    offer({r60, r40, r50});
    population->step(random, statistics);
    // The best child stays in slot 0 of the alternative, where the plain step leaves a count of 0,
    // so the next children are appended behind it.
    ASSERT_EQ(alternative->count, 1);
    EXPECT_EQ(routeOf(alternative->individual(0)), r40);
    EXPECT_DOUBLE_EQ(population->temperature, 100.0); // no annealing, no cooling
}

TEST_F(AltPopTest, AGenerationWithoutOffspringKeepsTheParents) {
    makeAltPop(flag::ANNEALING);
    offer({r40, r50, r60});
    population->step(random, statistics);
    Random before = random;
    EXPECT_EQ(population->step(random, statistics), 40);
    EXPECT_EQ(nextDraw(random), nextDraw(before));
    EXPECT_EQ(fitnesses(*population), (Fitnesses{40, 50, 60}));
    EXPECT_EQ(population->mean, 50);
    EXPECT_EQ(population->generation, 2);
    // Still the value from the first step: with no offspring there is neither a draw nor cooling.
    EXPECT_DOUBLE_EQ(population->temperature, 50.0);
}

TEST_F(PopulationTest, AppendStopsAtTheCapacityOfTheAlternative) {
    make(flag::ROUTING | flag::ALTPOP, 3);
    const Individual child = plans->plan({r40});
    // The bound is the fixed number of slots, not the maxIndividuals of 3, so offspring may
    // outnumber the parents.
    for (int i = 0; i < Population::capacity; ++i) {
        ASSERT_FALSE(population->alternativeIsFull());
        ASSERT_TRUE(population->appendToAlternative(child));
    }
    EXPECT_TRUE(population->alternativeIsFull());
    EXPECT_FALSE(population->appendToAlternative(child));
    EXPECT_EQ(alternative->count, Population::capacity);
    EXPECT_EQ(population->count, 0);
}

TEST_F(PopulationTest, FillCreatesMaxIndividualsValidPlansInTheAlternative) {
    make(flag::ROUTING | flag::ALTPOP, 4);
    world().setStartTemperature(42.0);
    random.seedPrimary(1);
    ASSERT_TRUE(population->fillAlternative(random));
    EXPECT_EQ(alternative->count, 4);
    EXPECT_EQ(population->count, 0);
    EXPECT_EQ(population->temperature, 42.0);
    EXPECT_EQ(alternative->individual(3).tours[0].cityCount, 5);
    EXPECT_EQ(plans->services.busyDepth(), 0);
}

TEST_F(PopulationTest, FillFailsWhenTheCitiesCannotBeShared) {
    make(flag::ROUTING, 4, 4); // four trucks need eight cities besides the depot
    EXPECT_FALSE(population->fillAlternative(random));
    // The busy display must be closed on the failing path as well.
    EXPECT_EQ(plans->services.busyDepth(), 0);
}

TEST_F(PopulationTest, DisturbMutatesEveryIndividualWithoutEvaluating) {
    make(flag::ROUTING, 3);
    world().setStartTemperature(7.0);
    offer({r40, r50, r60});
    population->step(random, statistics);
    random.seedPrimary(3);
    population->disturb(2, random);
    EXPECT_EQ(population->temperature, 7.0);
    // These are the fitnesses from the step before; they no longer describe the mutated routes
    // until the plans are evaluated again.
    EXPECT_EQ(fitnesses(*population), (Fitnesses{40, 50, 60}));
    bool changed = false;
    for (int i = 0; i < population->count; ++i) {
        EXPECT_EQ(population->individual(i).kind, OperatorKind::Translocation);
        // A mutation may leave a single route as it was, so one changed plan is enough. The list
        // follows the sorted order after step.
        changed = changed || routeOf(population->individual(i)) != std::vector{r40, r50, r60}[i];
    }
    EXPECT_TRUE(changed);
}

TEST_F(PopulationTest, StepOfAnEmptyPopulationGivesZeroFigures) {
    make(flag::ROUTING, 3);
    EXPECT_EQ(population->step(random, statistics), 0);
    EXPECT_EQ(population->count, 0);
    EXPECT_EQ(population->mean, 0);
    // An empty step still counts as a generation.
    EXPECT_EQ(population->generation, 1);
    EXPECT_EQ(statistics.statusChanged, 1); // from the reset; no plan was handed over
    EXPECT_EQ(statistics.bestFitness, 0x7FFFFFFF);
}

} // namespace
} // namespace halvane
