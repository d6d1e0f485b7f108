/*
 * Checks the label and text of each figure shown for a run, first for a world before genesis and
 * then for one whose best population is filled in by hand.
 */
#include "engine/population.h"
#include "support/plan_world.h"
#include "views/run_figures.h"

#include <gtest/gtest.h>

#include <memory>

namespace halvane {
namespace {

TEST(RunFiguresTest, SpellsOutTheBestPopulationsFiguresWithTheirUnits) {
    test::PlanWorld plans;
    EXPECT_EQ(runFigures(plans.world, 0.0, 0.0, std::nullopt)[1], (Figure{"Best fitness", "-"}))
        << "before genesis";
    plans.make(flag::ROUTING, {{0, 0}, {1, 1}, {2, 2}, {3, 3}});
    plans.world.setPopulationsInUse(2);
    plans.world.populations[1] = makePopulation(plans.world);
    plans.world.bestPopulation = 1;
    Population& p = *plans.world.populations[1];
    p.generation = 4500;
    p.best = 1050;
    p.mean = 1100;
    p.poor = 1200;
    // Set apart from the fitness values on purpose of the check: 1200 is about 14.3 % above 1050,
    // so the 12.50 % expected below can only come from this field.
    p.diff = 12.5;
    // The gap is (1050 - 1000) / 1000 = 5.00 %, and 125.4 seconds become 2 minutes and 5 seconds.
    EXPECT_EQ(runFigures(plans.world, 125.4, 35.6, 1000.0),
              (std::vector<Figure>{{"Generation", "4500"},
                                   {"Best fitness", "1050"},
                                   {"Mean fitness", "1100"},
                                   {"Poorest fitness", "1200"},
                                   {"Diversity", "the poorest 12.50 % above the best"},
                                   {"Running time", "2 min 05 s"},
                                   {"Speed", "36 generations per second"},
                                   {"Gap to best known", "5.00 % above 1000"}}));
    const auto figures = runFigures(plans.world, 9.25, 0.0, std::nullopt);
    EXPECT_EQ(figures[5].value, "9.2 s");
    EXPECT_EQ(figures[7].value, "no best-known value (Tools / Best Known Value)");
}

} // namespace
} // namespace halvane
