/*
 * Checks the export of a plan as a TSPLIB tour file, first as text and then by a round trip. The
 * round trip imports a small problem, writes the best plan to a file and has the route file
 * command measure it. The lengths stored in the plan, the command's messages and the report must
 * then agree for one, two and three trucks.
 */
#include "reports/best_plan.h"
#include "reports/tour_export.h"
#include "support/genesis_world.h"
#include "support/handmade_plans.h"
#include "support/temp_dir.h"
#include "world/import.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace halvane {
namespace {

// The name is the last part of the path passed in, without its directories, and the fitness is the
// value set in the test.
const std::string exportHeader =
    "NAME : plan.tour\nCOMMENT : Best plan of Halvane, fitness 77\nTYPE : TOUR\n"
    "DIMENSION : 5\nTOUR_SECTION\n";

struct TextCase {
    const char* why;
    std::vector<std::vector<int16_t>> routes;
    std::string section;
};

// Cities count from 0 in a plan and from 1 in the file, so the route 0 2 1 is written as 1 3 2. A
// -1 closes each tour, and a further one closes the section when there are several.
TEST(TourExportTest, OneTourPerTruckNumberedFromOne) {
    const TextCase cases[] = {
        {"one truck ends like the published optimal tours", {{0, 2, 1}}, "1\n3\n2\n-1\nEOF\n"},
        {"several tours end with a further -1",
         {{0, 1}, {0, 4, 3}},
         "1\n2\n-1\n1\n5\n4\n-1\n-1\nEOF\n"},
        {"an empty route would end the section early and is left out",
         {{0, 1}, {}, {0, 2}},
         "1\n2\n-1\n1\n3\n-1\n-1\nEOF\n"},
    };
    for (const TextCase& c : cases) {
        // Adds the row's description to failures reported from within this pass of the loop.
        SCOPED_TRACE(c.why);
        const test::HandmadePlans plans(flag::ROUTING, test::lineOfFive,
                                        static_cast<int16_t>(c.routes.size()));
        Individual plan = plans.plan(c.routes);
        plan.fitness = 77;
        EXPECT_EQ(tourFileText(plan, "/some/where/plan.tour"), exportHeader + c.section);
    }
}

// Eight cities on a 3 x 3 grid around the depot, so that any split into two
// trucks has routes of several cities.
const std::string grid = "NAME: grid\nTYPE: TSP\nDIMENSION: 8\nEDGE_WEIGHT_TYPE: EUC_2D\n"
                         "NODE_COORD_SECTION\n1 50 50\n2 0 0\n3 50 0\n4 100 0\n5 100 50\n"
                         "6 100 100\n7 50 100\n8 0 100\nEOF\n";

// Formats like the code under test, so that the texts can be compared exactly. The format must
// take one double; integer lengths are converted in the call.
std::string fixed(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The parameter is the number of trucks.
class TourRoundTrip : public testing::TestWithParam<int16_t> {
protected:
    test::TempDir dir;
    test::GenesisWorld made;
};

TEST_P(TourRoundTrip, TheRouteFileCommandMeasuresTheExportedTours) {
    made.setup.setFileName(dir.write("grid.tsp", grid));
    made.setup.setTrucks(GetParam());
    ASSERT_EQ(made.create(GenesisMode::Import), GenesisResult::Created);
    const Individual& best = made.population().individual(0);
    ASSERT_TRUE(writeTourFile(best, made.services, dir.path("best.tour")));

    // Discards the messages left by the creation and the export, so that the next take holds only
    // those of the measurement.
    made.services.takeInformation();
    made.setup.setFileName(dir.path("best.tour"));
    ASSERT_EQ(evaluateRouteFile(made.world, made.setup), RouteResult::Measured);

    std::string expected;
    std::string report;
    int32_t sum = 0;
    for (int t = 0; t < GetParam(); ++t) {
        const int32_t length = best.tour(t).length;
        // With a single truck the command gives only the total, without a line per tour.
        if (GetParam() > 1) {
            expected += "Tour " + std::to_string(t + 1) + fixed(" Length: %f\n", length);
        }
        // The report has a truck line even for one truck, and it prints four decimals where the
        // command prints six.
        report += "Truck: " + std::to_string(t + 1) + fixed(" Length: %.4f\n", length);
        sum += length;
    }
    EXPECT_EQ(made.services.takeInformation(), expected + fixed("Route Length: %f\n", sum));
    // Pure routing: the fitness is the TSPLIB length of the routes, and the
    // report reads the same table.
    EXPECT_EQ(best.getFitness(), sum);
    EXPECT_EQ(reportBestText(best), report + fixed("Fitness: %.4f\n", sum));
}

INSTANTIATE_TEST_SUITE_P(Trucks, TourRoundTrip, testing::Values(1, 2, 3));

} // namespace
} // namespace halvane
