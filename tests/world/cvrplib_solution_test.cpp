/*
 * Measures CVRPLIB solution texts against a world whose six distances all differ, so that a
 * wrongly chosen edge tends to show in the length. That world is imported afresh before each test.
 * The measure helper evaluates a plan, empties the message record and checks that the result code
 * and the text agree on whether the plan was refused. The parameterised cases compare the whole
 * text shown, and the last test looks at the tours and lengths handed back through the optional
 * pointer.
 */
#include "support/recording_services.h"
#include "world/import.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace halvane {
namespace {

// Four nodes with d(1,2) = 2, d(1,3) = 9, d(1,4) = 4, d(2,3) = 5, d(2,4) = 6, d(3,4) = 7:
// the depot and customers 1, 2 and 3 in CVRPLIB's numbering.
const std::string fourNodes = "TYPE: TSP\nDIMENSION: 4\nEDGE_WEIGHT_TYPE: EXPLICIT\n"
                              "EDGE_WEIGHT_FORMAT: UPPER_ROW\nEDGE_WEIGHT_SECTION\n2 9 4\n5 6\n7\n";

class SolutionFileTest : public testing::Test {
protected:
    test::RecordingServices services;
    World world{services};

    // A fatal failure here keeps GoogleTest from running the test body, so no plan is measured
    // against a world without cities. Taking the information drops the import's own messages,
    // which would otherwise stand in front of the first text that measure returns.
    void SetUp() override {
        world.setFlagWord(flag::ROUTING | flag::RET2DEP);
        ASSERT_EQ(importWorldText(world, fourNodes, "four.tsp"), ImportResult::Imported);
        services.takeInformation();
    }

    // The text shown; a rejected file shows its failure, which names the file.
    std::string measure(const std::string& text, MeasuredRoute* measured = nullptr) {
        const RouteResult result = evaluateRouteText(world, text, "plan.sol", measured);
        const std::string shown = services.takeInformation();
        // The expected result is derived from the text: a failure starts with the file name, a
        // measurement does not. Each case thereby checks the result code without having to state
        // it.
        EXPECT_EQ(result,
                  shown.starts_with("plan.sol, ") ? RouteResult::Rejected : RouteResult::Measured)
            << shown;
        return shown;
    }
};

struct SolutionCase {
    const char* name;
    std::string text;
    std::string shown;
};

// Names the case in GoogleTest's failure output, where the parameter would otherwise be printed
// without its name.
void PrintTo(const SolutionCase& c, std::ostream* os) {
    *os << c.name;
}

class SolutionFiles : public SolutionFileTest, public testing::WithParamInterface<SolutionCase> {};

TEST_P(SolutionFiles, AreMeasuredFromTheDepotAndBack) {
    EXPECT_EQ(measure(GetParam().text), GetParam().shown);
}

// Layout runs 0 1 2 0 as 2 + 5 + 9 = 16 and 0 3 0 as 4 + 4 = 8. CustomerLeftBehind runs 0 3 1 0 as
// 4 + 6 + 2 = 12 and misses customer 2. A plan with a single route shows just the total, without a
// Tour line. In TextAfterCost the route also names customer 4, who does not exist, but the refusal
// is for standing after the Cost line.
INSTANTIATE_TEST_SUITE_P(
    Cases, SolutionFiles,
    testing::Values(
        // 0 1 2 3 0: 2 + 5 + 7 + 4; the Cost line is not what is measured.
        SolutionCase{"OneRoute", "Route #1: 1 2 3\nCost 1\n", "Route Length: 18.000000\n"},
        // 0 2 0 and 0 3 1 0: 9 + 9 and 4 + 6 + 2.
        SolutionCase{"TwoRoutes", "Route #1: 2\nRoute #2: 3 1\nCost 30\n",
                     "Tour 1 Length: 18.000000\nTour 2 Length: 12.000000\n"
                     "Route Length: 30.000000\n"},
        // Blank lines, tabs, CRLF and no Cost line at all are taken.
        SolutionCase{"Layout", "\r\nRoute #1:\t1  2\r\n\r\nRoute #2: 3\r\n",
                     "Tour 1 Length: 16.000000\nTour 2 Length: 8.000000\n"
                     "Route Length: 24.000000\n"},
        // A plan that left a customer behind is measured, and says so.
        SolutionCase{"CustomerLeftBehind", "Route #1: 3 1\nCost 12\n",
                     "Not served: 1 customer\nRoute Length: 12.000000\n"},
        SolutionCase{"DepotIsNoCustomer", "Route #1: 0 1 2 3\n",
                     "plan.sol, line 1: expected a customer from 1 to 3, found '0'\n"},
        SolutionCase{"CustomerBeyondTheWorld", "Route #1: 1 2\nRoute #2: 4\n",
                     "plan.sol, line 2: expected a customer from 1 to 3, found '4'\n"},
        SolutionCase{"CustomerOnTwoRoutes", "Route #1: 1 2\nRoute #2: 3 1\n",
                     "plan.sol, line 2: customer 1 is on route 1 already\n"},
        SolutionCase{"CustomerTwiceOnARoute", "Route #1: 1 2 1\n",
                     "plan.sol, line 1: customer 1 is on route 1 already\n"},
        SolutionCase{"RoutesOutOfTurn", "Route #1: 1\nRoute #3: 2\n",
                     "plan.sol, line 2: expected 'Route #2:', found 'Route #3'\n"},
        SolutionCase{"EmptyRoute", "Route #1: 1 2\nRoute #2:\n",
                     "plan.sol, line 2: route 2 serves no customer\n"},
        SolutionCase{"NotANumber", "Route #1: 1 two\n",
                     "plan.sol, line 1: expected a customer from 1 to 3, found 'two'\n"},
        SolutionCase{"CostNotANumber", "Route #1: 1 2 3\nCost many\n",
                     "plan.sol, line 2: expected 'Cost' and a number, found 'Cost many'\n"},
        SolutionCase{"TextAfterCost", "Route #1: 1 2 3\nCost 18\nRoute #2: 4\n",
                     "plan.sol, line 3: unexpected 'Route #2: 4' after the Cost line\n"},
        SolutionCase{"OtherLine", "Route #1: 1 2 3\nTime 0.5\n",
                     "plan.sol, line 2: expected 'Route #2:' or 'Cost', found 'Time 0.5'\n"}),
    [](const testing::TestParamInfo<SolutionCase>& info) { return std::string(info.param.name); });

TEST_F(SolutionFileTest, TheToursStartAtTheDepot) {
    MeasuredRoute measured;
    measure("Route #1: 2\nRoute #2: 3 1\n", &measured);
    // The depot leads each tour and is not repeated at its end, yet the lengths include the way
    // back: {0, 2} counts 9 + 9 = 18.
    EXPECT_EQ(measured.tours, (std::vector<std::vector<int16_t>>{{0, 2}, {0, 3, 1}}));
    EXPECT_EQ(measured.lengths, (std::vector<double>{18.0, 12.0}));
}

} // namespace
} // namespace halvane
