/*
 * Checks that putting off the packing of heuristic members gives the same result as packing them
 * at once. Two worlds made from one setup run the same phases side by side, one packing within the
 * improvement phase, the other collecting the members in a HeuristicPacks list that the
 * population's step works off on four threads. After each generation their individuals, kept
 * packings and statistics have to be equal. A separate test packs repeated copies of one parent
 * directly.
 */
#include "engine/heuristic_packs.h"
#include "engine/mate_pool.h"
#include "engine/phases.h"
#include "support/genesis_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>

namespace halvane {
namespace {

struct LaterCase {
    const char* why;
    uint32_t flags; // besides both halves
    int16_t trucks;
    uint16_t heuristicPack;
};

void PrintTo(const LaterCase& c, std::ostream* os) {
    *os << c.why;
}

// One world whose generations pack their heuristic members in the improvement
// phase on the calling thread, the other's leaving them to the step's loop on
// four threads; both made alike from one setup.
class LaterPacks : public testing::TestWithParam<LaterCase> {
public:
    // EXPECT instead of ASSERT, because a function that returns a value cannot use the latter.
    static std::unique_ptr<test::GenesisWorld> make(const LaterCase& c) {
        auto w = std::make_unique<test::GenesisWorld>();
        w->setup.setFlags(flag::ROUTING | flag::PACKING | c.flags);
        w->setup.setCities(40);
        w->setup.setTrucks(c.trucks);
        w->setup.setMaxIndividuals(30);
        w->setup.setHeuristicPack(c.heuristicPack);
        EXPECT_EQ(w->create(), GenesisResult::Created);
        return w;
    }

protected:
    // A null `later` makes the improvement phase pack its members itself. Otherwise it leaves them
    // in the list, and the same list has to reach step() before the generation is complete. Each
    // generation needs a fresh one.
    static void generation(test::GenesisWorld& w, const Workers& workers, HeuristicPacks* later) {
        MatePool pool(w.world, w.random);
        crossoverPhase(w.world, w.population(), pool, w.random);
        mutationPhase(w.world, w.population(), pool, w.random);
        improvementPhase(w.world, w.population(), pool, w.random, workers, later);
        w.population().step(w.random, w.statistics, workers, later);
    }
};

// The counts are asserted first because they bound the ranges compared after them; entries beyond
// a count are not part of the tour.
void expectSameTours(const Tour& x, const Tour& y) {
    ASSERT_EQ(x.cityCount, y.cityCount);
    EXPECT_TRUE(std::equal(x.cities.begin(), x.cities.begin() + x.cityCount, y.cities.begin()));
    ASSERT_EQ(x.packCount, y.packCount);
    EXPECT_TRUE(std::equal(x.packs.begin(), x.packs.begin() + x.packCount, y.packs.begin()));
    ASSERT_EQ(x.loadedCount, y.loadedCount);
    EXPECT_TRUE(std::equal(x.loaded.begin(), x.loaded.begin() + x.loadedCount, y.loaded.begin()));
    EXPECT_EQ(x.length, y.length);
    EXPECT_EQ(x.penalty, y.penalty);
}

TEST_P(LaterPacks, StepPacksThemAsTheImprovementPhaseWould) {
    const LaterCase& c = GetParam();
    const auto now = make(c);
    const auto later = make(c);
    const Workers four(4);
    // Each generation breeds from the last, so any difference in tours or random draws would carry
    // on into the following ones.
    for (int g = 0; g < 4; ++g) {
        SCOPED_TRACE(g);
        generation(*now, Workers{}, nullptr);
        HeuristicPacks listed;
        generation(*later, four, &listed);
        const Population& p = now->population();
        const Population& q = later->population();
        ASSERT_EQ(p.count, q.count);
        EXPECT_EQ(p.best, q.best);
        EXPECT_TRUE(p.packingMemo == q.packingMemo) << "the heuristic's kept packings";
        EXPECT_EQ(now->statistics.generationCounts, later->statistics.generationCounts)
            << "the survivors' kinds";
        for (int i = 0; i < p.count; ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(p.individual(i).getFitness(), q.individual(i).getFitness());
            for (int t = 0; t < c.trucks; ++t) {
                expectSameTours(p.individual(i).tour(t), q.individual(i).tour(t));
            }
        }
    }
    // Without a surviving heuristic member the comparisons above would pass and prove nothing. A
    // new case needs a rate high enough to give one within four generations.
    EXPECT_GT(now->statistics.totalCounts[static_cast<std::size_t>(OperatorKind::HeuristicPack)], 0)
        << "heuristic members survived";
}

// Copies of one parent start every truck as the parent's does: the repeats
// wait for the first packing of their start and are packed from it, each as
// a packing in full would pack it.
TEST(HeuristicPacks, PacksRepeatedStartsAsInFull) {
    const std::unique_ptr<test::GenesisWorld> w =
        LaterPacks::make({"", flag::SORTORDER | flag::FINDSUP, 3, 0});
    Population& p = w->population();
    ASSERT_GE(p.count, 8);
    // Member 7 lies outside the 1 to 5 packed below, so this reference stays untouched in both
    // rounds; the count of at least 8 makes the index valid.
    Individual& full = p.individual(7);
    full.assign(p.individual(0));
    for (int t = 0; t < w->world.tourCount; ++t) {
        full.tour(t).heuristicPack();
    }
    for (const int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        HeuristicPacks packs;
        for (int i = 1; i <= 5; ++i) {
            // Names the member to fill and the parent it starts from. Five children of one parent
            // share its starts, so each truck's start occurs five times.
            packs.add(i, p.individual(0));
        }
        packs.pack(p, w->world.tourCount, Workers(threads));
        for (int i = 1; i <= 5; ++i) {
            for (int t = 0; t < w->world.tourCount; ++t) {
                expectSameTours(p.individual(i).tour(t), full.tour(t));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Phases, LaterPacks,
    testing::Values(LaterCase{"heuristic children of picked parents", 0, 3, 6},
                    LaterCase{"one heuristic child of the best", flag::SORTORDER, 2, 1},
                    LaterCase{"in place, on the members a chance hits", flag::DESTRMUT, 3, 16384},
                    LaterCase{"offspring apart from the parents", flag::ALTPOP, 2, 5},
                    LaterCase{"loading order from the route", flag::DELIVERY, 3, 6},
                    LaterCase{"moves between trucks need the packing first", flag::PACKMOVE, 2,
                              6}));

} // namespace
} // namespace halvane
