/*
 * Checks what the crossover, mutation and improvement phases add to a population or change in it.
 * PhaseTest makes thirty parents and zeroes the operator rates; a test then raises the rates it
 * needs, runs a phase and reads the kinds of the members to see which operators acted and in what
 * order. Parents fill places 0 to 29, so without ALTPOP the children start at 30. World,
 * population, mate pool and random numbers are shared by the phases of one test, so a later phase
 * works on what an earlier one left.
 */
#include "engine/mate_pool.h"
#include "engine/operator_table.h"
#include "engine/phases.h"
#include "engine/population.h"
#include "plan/tour.h"
#include "routing/mutations.h"
#include "support/genesis_world.h"
#include "support/heuristic_pack.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

namespace halvane {
namespace {

using Kinds = std::vector<OperatorKind>;
using K = OperatorKind;
using Phase = void (*)(const World&, Population&, MatePool&, Random&);

// Kinds repeated: {Inversion, 2} gives two Inversion entries.
Kinds repeat(std::initializer_list<std::pair<K, int>> runs) {
    Kinds kinds;
    for (const auto& [kind, n] : runs) {
        // A count of 0 adds nothing; a negative one must not be passed, as the cast would turn it
        // into a huge size.
        kinds.insert(kinds.end(), static_cast<std::size_t>(n), kind);
    }
    return kinds;
}

// Goes through the operator table rather than a list of setters, so a row added there with a rate
// is zeroed too. GenerationLag is set apart from that loop.
void zeroRates(World& world) {
    for (const OperatorRow& row : operatorTable) {
        if (row.hasRate()) {
            row.rate.set(world, 0);
        }
    }
    world.setGenerationLag(0);
}

constexpr uint32_t bothHalves = flag::ROUTING | flag::PACKING;

// Thirty parents of a two-truck world, by default with both halves of the
// problem, every rate 0 unless a test sets it.
class PhaseTest : public testing::Test, public test::GenesisWorld {
protected:
    // Clears both halves and DUPES before adding the given flags, so ROUTING alone really leaves
    // PACKING off. Other flags already in the setup survive, which matters to a test that calls
    // this more than once. The rates are zeroed last, on the world that create() has made.
    void make(uint32_t flags) {
        setup.setFlagWord((setup.getFlags() & ~(bothHalves | flag::DUPES)) | flags);
        setup.setTrucks(2);
        setup.setMaxIndividuals(30);
        ASSERT_EQ(create(), GenesisResult::Created);
        ASSERT_EQ(population().count, 30);
        zeroRates(world);
    }
    void SetUp() override { make(bothHalves); }

    void run(Phase phase) { phase(world, population(), pool, random); }

    // The GenesisWorld base is constructed before this member, so world and random already exist
    // here.
    MatePool pool{world, random};
};

// The rates function runs on the finished world after the zeroing, so a case names only the rates
// it wants above 0.
struct LoopCase {
    const char* why;
    Phase phase;
    uint32_t flags; // of the world
    void (*rates)(World&);
    Kinds children;
};

// GoogleTest finds this by its name and argument and prints the reason instead of the raw bytes of
// the case.
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.why;
}

class ChildLoops : public PhaseTest, public testing::WithParamInterface<LoopCase> {
protected:
    // The flags must be known before genesis, so the world is made from the case here and not
    // changed later.
    void SetUp() override { make(GetParam().flags); }
};

TEST_P(ChildLoops, AppendChildrenInRateOrder) {
    const LoopCase& c = GetParam();
    SCOPED_TRACE(c.why);
    c.rates(world);
    pool.buildPool(population()); // as the mutation phase leaves it for the improvement phase
    run(c.phase);
    EXPECT_EQ(kindsFrom(30), c.children);
    // The first case asks for 3 + 2 + 1 + 2 children, so its count must end at 38.
    EXPECT_EQ(population().count, 30 + static_cast<int>(c.children.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Phases, ChildLoops,
    testing::Values(
        LoopCase{"crossovers: routing ones first, then the packing one", crossoverPhase, bothHalves,
                 [](World& w) { w.setCyclic(3), w.setPMX(2), w.setOrder(1), w.setXOver(2); },
                 repeat({{K::Cyclic, 3}, {K::PMX, 2}, {K::Order, 1}, {K::XOver, 2}})},
        LoopCase{"no packing crossover without PACKING", crossoverPhase, flag::ROUTING,
                 [](World& w) { w.setPMX(1), w.setXOver(2); }, repeat({{K::PMX, 1}})},
        LoopCase{"no routing crossover without ROUTING", crossoverPhase, flag::PACKING,
                 [](World& w) { w.setPMX(1), w.setXOver(2); }, repeat({{K::XOver, 2}})},
        LoopCase{"every mutation in its place", mutationPhase, bothHalves,
                 [](World& w) {
                     // Inversion and Mixer give two children each and the nine other kinds one, 13
                     // in all, so the population ends at 43. Since no kind comes back later in the
                     // list, a loop run out of its place would show.
                     w.setInversion(2), w.setTranslocation(1), w.setTAP(1), w.setSwap(1);
                     w.setOrientation(1), w.setLocation(1), w.setSwapAssignMutation(1);
                     w.setInvertAssignMutation(1), w.setTranslocAssignMutation(1);
                     w.setHeuristicMutation(1), w.setMixer(2);
                 },
                 repeat({{K::Inversion, 2},
                         {K::Translocation, 1},
                         {K::TAP, 1},
                         {K::Swap, 1},
                         {K::Orientation, 1},
                         {K::Location, 1},
                         {K::SwapAssignMutation, 1},
                         {K::InvertAssignMutation, 1},
                         {K::TranslocAssignMutation, 1},
                         {K::HeuristicMutation, 1},
                         {K::Mixer, 2}})},
        // Mixer and GenerationLag are signed; the copies exist only under ALTPOP
        LoopCase{"negative Mixer, GenerationLag without ALTPOP", mutationPhase, bothHalves,
                 [](World& w) { w.setMixer(-1), w.setGenerationLag(5); }, Kinds{}},
        LoopCase{"heuristic children from the pool", improvementPhase, bothHalves,
                 [](World& w) { w.setHeuristicPack(3); }, repeat({{K::HeuristicPack, 3}})},
        LoopCase{"SORTORDER makes one heuristic child whatever the rate", improvementPhase,
                 bothHalves,
                 [](World& w) {
                     // A rate of 7 would give seven children if it were used as a count, so the
                     // single child expected can only come from the flag.
                     w.setHeuristicPack(7);
                     w.setFlags(flag::SORTORDER);
                 },
                 repeat({{K::HeuristicPack, 1}})}));

TEST_F(PhaseTest, FullPopulationStopsEveryLoop) {
    world.setInversion(300);
    world.setTranslocation(5);
    run(mutationPhase);
    EXPECT_EQ(population().count, Population::capacity);
    // Inversion alone takes every free place and Translocation gets none. This holds while the
    // capacity is at most 330, the thirty parents and the 300 children asked for.
    EXPECT_EQ(kindsFrom(30), repeat({{K::Inversion, Population::capacity - 30}}));
    world.setCyclic(5);
    run(crossoverPhase);
    EXPECT_EQ(population().count, Population::capacity);
}

// A route mutation leaves the packs as they were, so its children's packings
// repeat their parents': the loads copied after the children were made, on
// the workers, must be the parents'.
TEST_F(PhaseTest, ChildrenOfRouteMutationsKeepTheirParentsPackings) {
    world.setInversion(6);
    const Workers workers(3);
    mutationPhase(world, population(), pool, random, workers);
    ASSERT_EQ(population().count, 36);
    // Covers the thirty parents as well as the six children, with both trucks of each.
    for (int i = 0; i < 36; ++i) {
        for (int t = 0; t < 2; ++t) {
            const Tour& tour = population().individual(i).tour(t);
            EXPECT_TRUE(tour.lastPacking.matches(tour)) << "member " << i << ", truck " << t;
        }
    }
}

TEST_F(PhaseTest, SortOrderChildIsTheBestParentPackedHeuristically) {
    world.setHeuristicPack(1);
    world.setFlags(flag::SORTORDER);
    Individual expected(world);
    // The copy is taken and packed before the phase runs, so the expected plan starts from the
    // parent as it was. Individual 0 has the best rank.
    expected.assign(population().individual(0));
    test::heuristicPackOperator(expected);
    run(improvementPhase);
    ASSERT_EQ(population().count, 31);
    EXPECT_EQ(population().individual(30).evaluate(), expected.evaluate());
}

// The first member has a kind of its own because GOLDCAGE leaves it alone while the other 29
// change.
struct InPlaceCase {
    const char* why;
    Phase phase;
    uint32_t flags;
    void (*rates)(World&);
    OperatorKind first; // the kind left on individual 0
    OperatorKind others;
};

void PrintTo(const InPlaceCase& c, std::ostream* os) {
    *os << c.why;
}

class InPlace : public PhaseTest, public testing::WithParamInterface<InPlaceCase> {};

// Under DESTRMUT a rate is the chance that a member is changed in place, not a number of children:
// 32767 hits every member the operator may touch. Survivor is the kind of a member that no
// operator hit.
TEST_P(InPlace, DestructiveRatesAreChances) {
    const InPlaceCase& c = GetParam();
    SCOPED_TRACE(c.why);
    world.setFlags(flag::DESTRMUT | c.flags);
    c.rates(world);
    run(c.phase);
    ASSERT_EQ(population().count, 30) << "nothing is appended";
    EXPECT_EQ(population().individual(0).kind, c.first);
    EXPECT_EQ(kindsFrom(1), repeat({{c.others, 29}}));
}

INSTANTIATE_TEST_SUITE_P(
    Phases, InPlace,
    testing::Values(
        InPlaceCase{"a sure chance mutates everyone", mutationPhase, 0,
                    [](World& w) { w.setInversion(32767); }, K::Inversion, K::Inversion},
        InPlaceCase{"the last operator that hit stamps its kind", mutationPhase, 0,
                    [](World& w) { w.setInversion(32767), w.setMixer(32767); }, K::Mixer, K::Mixer},
        InPlaceCase{"GOLDCAGE spares the first", mutationPhase, flag::GOLDCAGE,
                    [](World& w) { w.setSwap(32767); }, K::Survivor, K::Swap},
        InPlaceCase{"a rate above 32767 never succeeds", mutationPhase, 0,
                    [](World& w) { w.setInversion(40000); }, K::Survivor, K::Survivor},
        InPlaceCase{"heuristic packing in place", improvementPhase, flag::GOLDCAGE,
                    [](World& w) { w.setHeuristicPack(32767); }, K::Survivor, K::HeuristicPack}));

TEST_F(PhaseTest, ImprovementShortensEveryRoute) {
    struct Case {
        const char* why;
        uint32_t flags;
        int16_t orOpt;
    };
    const Case cases[] = {{"2-opt", flag::TWOOPT, 0}, {"Or-opt", 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The cases share one world, so TWOOPT from the first must be cleared for the second to
        // test Or-opt alone. The population is shared too: Or-opt starts from routes that 2-opt
        // has already shortened, which is why the values before are measured anew in each case.
        world.clearFlags(flag::TWOOPT);
        world.setFlags(c.flags);
        world.setOrOpt(c.orOpt);
        std::vector<int32_t> before;
        for (int i = 0; i < 30; ++i) {
            before.push_back(population().individual(i).evaluate());
        }
        run(improvementPhase);
        int improved = 0;
        for (int i = 0; i < 30; ++i) {
            const int32_t after = population().individual(i).evaluate();
            // No member may get worse, but one may stay equal if the pass finds nothing to gain;
            // more than half of the thirty must get strictly better.
            ASSERT_LE(after, before[static_cast<std::size_t>(i)]) << i;
            improved += after < before[static_cast<std::size_t>(i)] ? 1 : 0;
        }
        EXPECT_GT(improved, 15);
    }
}

// Each truck's route.
std::vector<std::vector<int16_t>> routes(const Individual& member) {
    std::vector<std::vector<int16_t>> all;
    for (int t = 0; t < member.tourCount(); ++t) {
        const Tour& tour = member.tour(t);
        all.emplace_back(tour.cities.begin(), tour.cities.begin() + tour.cityCount);
    }
    return all;
}

// Under Settled the improvement phase leaves alone the members it left in
// the last generation, as a mutation in place would change one of them here,
// and still improves the children after them; where members change in place
// between the phases (DESTRMUT) or the key is 0 it improves every member, and
// after Disturb the next phase improves them all.
TEST_F(PhaseTest, SettledMembersAreLeftAlone) {
    struct Case {
        const char* why;
        int16_t settled;
        uint32_t flags;
        bool disturbed;
        bool improvesFirst;
    };
    const Case cases[] = {
        {"settled", 1, 0, false, false},
        {"without the key", 0, 0, false, true},
        {"under DESTRMUT", 1, flag::DESTRMUT, false, true},
        {"after Disturb", 1, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // make() keeps flags it does not know of, so the DESTRMUT of the third case would
        // otherwise still be in the setup for the fourth.
        setup.setFlagWord(setup.getFlags() & ~flag::DESTRMUT);
        make(flag::ROUTING | flag::TWOOPT | c.flags);
        world.setSettled(c.settled);
        run(improvementPhase);
        // This first run is what settles the thirty members; with the key at 0 or under DESTRMUT
        // none are counted as settled.
        EXPECT_EQ(population().settled, c.settled != 0 && c.flags == 0 ? 30 : 0);
        if (c.disturbed) {
            population().disturb(1, random);
        }
        world.setInversion(2);
        run(mutationPhase);
        // Under DESTRMUT the mutations hit members in place and make no children.
        const int last = population().count - 1;
        // Two Inversion children follow the thirty parents, so the last index is 31. Under
        // DESTRMUT the rate of 2 is only a small chance for each member, and the last is still
        // parent 29.
        ASSERT_EQ(last, c.flags == flag::DESTRMUT ? 29 : 31);
        for (int i = 0; i < 5; ++i) {
            // Inversions applied directly to the members give 2-opt something to repair. They do
            // not go through the population, so its settled count stands and a settled member 0 is
            // skipped with its worsened route.
            inversionMutation(population().individual(0), random);
            inversionMutation(population().individual(last), random);
        }
        // Taken after the inversions and before the phase, so a difference below can only come
        // from the improvement.
        const auto first = routes(population().individual(0));
        const auto child = routes(population().individual(last));
        run(improvementPhase);
        EXPECT_EQ(routes(population().individual(0)) != first, c.improvesFirst);
        // The last member must change in all four cases: it is either a new child or a parent that
        // was not counted as settled.
        EXPECT_NE(routes(population().individual(last)), child);
    }
}

// Parents under ALTPOP stay in P; copies and children go to A.
class AltPopPhaseTest : public PhaseTest {
protected:
    void SetUp() override { make(bothHalves | flag::ALTPOP); }
};

TEST_F(AltPopPhaseTest, ChildrenAndLaggardsGoToTheAlternative) {
    ASSERT_EQ(offspring().count, 0);
    world.setCyclic(2);
    world.setGenerationLag(3);
    world.setInversion(2);
    run(crossoverPhase);
    run(mutationPhase);
    EXPECT_EQ(population().count, 30);
    // Read from place 0, as no parents come first in the alternative: two children from the
    // crossover phase, then three parents copied for GenerationLag, which count as Survivor, then
    // two mutations.
    EXPECT_EQ(kindsFrom(0), repeat({{K::Cyclic, 2}, {K::Survivor, 3}, {K::Inversion, 2}}));
}

// Each phase is asked for children while there is no parent to make them from. SORTORDER is set as
// well because its child comes from the best parent, which does not exist here.
TEST_F(AltPopPhaseTest, EmptyParentsMakeNoChildren) {
    population().count = 0;
    world.setCyclic(2);
    world.setGenerationLag(3);
    world.setInversion(2);
    world.setHeuristicPack(2);
    world.setFlags(flag::SORTORDER);
    run(crossoverPhase);
    run(mutationPhase);
    run(improvementPhase);
    EXPECT_EQ(offspring().count, 0);
}

} // namespace
} // namespace halvane
