/*
 * Checks the text written for a plan's routes and cost, first on hand-made routes and then by a
 * round trip. The round trip imports a small instance, writes one plan of its population as text
 * and has evaluateRouteText measure that text in the same world. The cost line, the measured
 * lengths and the message shown must then agree with the lengths stored in the plan's tours.
 */
#include "reports/solution_export.h"
#include "support/genesis_world.h"
#include "support/handmade_plans.h"
#include "support/temp_dir.h"
#include "world/import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvane {
namespace {

TEST(SolutionExportTest, OneLinePerServingTruckFromTheDepotOn) {
    const struct {
        const char* why;
        // One list per truck, with 0 for the depot. A route is read on from the depot and wraps
        // round: {3, 0, 4, 1} gives 4 1 3.
        std::vector<std::vector<int16_t>> routes;
        std::string text;
    } cases[] = {
        {"customers are numbered by city, the depot left out", {{0, 2, 1}}, "Route #1: 2 1\n"},
        {"a route turns round to start after the depot", {{3, 0, 4, 1}}, "Route #1: 4 1 3\n"},
        {"trucks without customers are left out, the others numbered on",
         {{0}, {0, 1}, {}, {4, 0, 3}},
         "Route #1: 1\nRoute #2: 3 4\n"},
        {"a route without the depot starts at its first city", {{2, 3}}, "Route #1: 2 3\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const test::HandmadePlans plans(flag::ROUTING | flag::RET2DEP, test::lineOfFive,
                                        static_cast<int16_t>(c.routes.size()));
        Individual plan = plans.plan(c.routes);
        for (int t = 0; t < plan.tourCount(); ++t) {
            // Made-up lengths show that the cost is the sum of the stored ones, over trucks
            // without customers too: four trucks give 100 + 200 + 300 + 400 = 1000 = 50 * 4 * 5.
            plan.tours[static_cast<std::size_t>(t)].length = 100 * (t + 1);
        }
        const int n = plan.tourCount();
        EXPECT_EQ(solutionFileText(plan),
                  c.text + "Cost " + std::to_string(50 * n * (n + 1)) + "\n");
    }
}

// A depot and six customers of demand 4 around it; trucks of capacity 8.
const std::string six = "NAME: six\nTYPE: CVRP\nDIMENSION: 7\nEDGE_WEIGHT_TYPE: EUC_2D\n"
                        "CAPACITY: 8\nNODE_COORD_SECTION\n1 50 50\n2 0 0\n3 50 0\n4 100 0\n"
                        "5 100 100\n6 50 100\n7 0 100\nDEMAND_SECTION\n1 0\n2 4\n3 4\n4 4\n"
                        "5 4\n6 4\n7 4\nDEPOT_SECTION\n1\n-1\nEOF\n";

class SolutionRoundTrip : public testing::TestWithParam<int16_t> {
protected:
    test::TempDir dir;
    test::GenesisWorld made;
};

TEST_P(SolutionRoundTrip, TheRouteFileCommandMeasuresTheWrittenSolution) {
    made.setup.setFileName(dir.write("six.vrp", six));
    made.setup.setTrucks(GetParam());
    ASSERT_EQ(made.create(GenesisMode::Import), GenesisResult::Created);
    const Individual& best = made.population().individual(0);
    int32_t sum = 0;
    for (int t = 0; t < best.tourCount(); ++t) {
        sum += best.tour(t).length;
    }
    const std::string text = solutionFileText(best);
    ASSERT_TRUE(text.ends_with("Cost " + std::to_string(sum) + "\n")) << text;

    // Discards what creating the world reported, so that the text checked at the end comes from
    // the measuring.
    made.services.takeInformation();
    MeasuredRoute measured;
    ASSERT_EQ(evaluateRouteText(made.world, text, "six.sol", &measured), RouteResult::Measured)
        << made.services.information();
    double length = 0.0;
    for (const double l : measured.lengths) {
        length += l;
    }
    // Exact comparison works because whole-number lengths of this size add up in a double without
    // rounding.
    EXPECT_EQ(length, sum);
    EXPECT_TRUE(made.services.takeInformation().ends_with("Route Length: " + std::to_string(sum) +
                                                          ".000000\n"));
}

// The six demands of 4 make 24, so of these truck counts only 3 offers enough capacity, 3 * 8.
INSTANTIATE_TEST_SUITE_P(Trucks, SolutionRoundTrip, testing::Values(1, 2, 3));

} // namespace
} // namespace halvane
