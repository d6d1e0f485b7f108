/*
 * Measures tour files against an imported world and checks the lengths shown or the reason for a
 * refusal. The fixture loads a four-node matrix before each test and drops the text of that
 * import, so measure sees only what the tour file causes. A list of cases runs through measure,
 * and one further test swaps in a native world without a table.
 */
#include "support/recording_services.h"
#include "world/import.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace halvane {
namespace {

// Four nodes with d(1,2) = 2, d(1,3) = 9, d(1,4) = 4, d(2,3) = 5, d(2,4) = 6, d(3,4) = 7,
// so that the orders of the four differ in length.
const std::string fourNodes = "TYPE: TSP\nDIMENSION: 4\nEDGE_WEIGHT_TYPE: EXPLICIT\n"
                              "EDGE_WEIGHT_FORMAT: UPPER_ROW\nEDGE_WEIGHT_SECTION\n2 9 4\n5 6\n7\n";

std::string tourFile(const std::string& section) {
    return "NAME : plan.tour\nTYPE : TOUR\nDIMENSION : 4\nTOUR_SECTION\n" + section;
}

class TourFileTest : public testing::Test {
protected:
    // Has to be declared before world, which is constructed from it.
    test::RecordingServices services;
    World world{services};

    void SetUp() override {
        world.setFlagWord(flag::ROUTING | flag::RET2DEP);
        // Fatal, because without the matrix a length would say nothing about the tour.
        ASSERT_EQ(importWorldText(world, fourNodes, "four.tsp"), ImportResult::Imported);
        services.takeInformation();
    }

    // The text shown; a rejected file shows its failure, which names the file.
    std::string measure(const std::string& text) {
        const RouteResult result = evaluateRouteText(world, text, "plan.tour");
        const std::string shown = services.takeInformation();
        // Ties the returned result to the text: a text that begins with the file name must come
        // with Rejected, any other with Measured. Cases therefore state only the text and cannot
        // disagree with the result.
        EXPECT_EQ(result,
                  shown.starts_with("plan.tour, ") ? RouteResult::Rejected : RouteResult::Measured)
            << shown;
        return shown;
    }
};

// The expected text is complete, with its line ends; for a refused file it begins with the file
// name and the line.
struct TourCase {
    const char* name;
    std::string text;
    std::string shown;
};

void PrintTo(const TourCase& c, std::ostream* os) {
    *os << c.name;
}

class TourFiles : public TourFileTest, public testing::WithParamInterface<TourCase> {};

TEST_P(TourFiles, AreMeasuredWithTheWorldsDistances) {
    EXPECT_EQ(measure(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, TourFiles,
    testing::Values(
        // 2 + 5 + 7 + 4 back to the start, as the published optimal tours are laid out.
        TourCase{"OneTour", tourFile("1\n2\n3\n4\n-1\nEOF\n"), "Route Length: 18.000000\n"},
        TourCase{"OneLineNoEof", tourFile("3 1 4 2 -1\n"), "Route Length: 24.000000\n"},
        // A collection of tours, ended by a further -1; each closes its own loop.
        TourCase{"TwoTours", tourFile("1 2 3\n-1\n1 4\n-1\n-1\nEOF\n"),
                 "Tour 1 Length: 16.000000\nTour 2 Length: 8.000000\nRoute Length: 24.000000\n"},
        TourCase{"TwoToursEndedByEof", tourFile("1 2 -1 3 4 -1\nEOF\n"),
                 "Tour 1 Length: 4.000000\nTour 2 Length: 14.000000\nRoute Length: 18.000000\n"},
        TourCase{"CommentAndCarriageReturns",
                 "NAME: t\r\nCOMMENT: by hand\r\nTYPE: TOUR\r\nTOUR_SECTION\r\n1\r\n2\r\n4\r\n3\r\n"
                 "-1\r\n",
                 "Route Length: 24.000000\n"},
        TourCase{"WrongType", "TYPE: TSP\n",
                 "plan.tour, line 1: TYPE TSP is not a tour; a route "
                 "file has TYPE TOUR\n"},
        TourCase{"OtherDimension", "TYPE: TOUR\nDIMENSION: 52\n",
                 "plan.tour, line 2: the tour is for DIMENSION 52, the world has 4 cities\n"},
        TourCase{"NodeOutOfRange", tourFile("1\n5\n-1\n"),
                 "plan.tour, line 6: expected a node number from 1 to 4 or -1, found '5'\n"},
        TourCase{"NoEndOfTour", tourFile("1\n2\n"),
                 "plan.tour, line 6: expected a node number or -1, but the file ends\n"},
        TourCase{"EmptySection", tourFile("-1\nEOF\n"),
                 "plan.tour, line 5: the TOUR_SECTION holds no tour\n"},
        TourCase{"NoSection", "TYPE: TOUR\nEOF\n",
                 "plan.tour, line 2: the file ends without a TOUR_SECTION\n"},
        TourCase{"NoType", "DIMENSION: 4\nTOUR_SECTION\n1 2 -1\n",
                 "plan.tour, line 3: the file ends without TYPE\n"},
        // The tours must visit every node once; every tour may start at the depot.
        TourCase{"RepeatedNode", tourFile("1 2 2 -1\n"),
                 "plan.tour, line 5: node 2 appears twice in tour 1\n"},
        TourCase{"DepotTwiceInATour", tourFile("1 2 3\n1 4 -1\n"),
                 "plan.tour, line 6: node 1 appears twice in tour 1\n"},
        TourCase{"NodeInTwoTours", tourFile("1 2 3 -1\n1 3 4 -1\n-1\n"),
                 "plan.tour, line 6: node 3 appears in tour 1 and in tour 2\n"},
        TourCase{"MissingNode", tourFile("1 2 3 -1\nEOF\n"),
                 "plan.tour, line 6: no tour visits node 4\n"},
        TourCase{"MissingDepot", tourFile("2 3 -1\n4 -1\n-1\n"),
                 "plan.tour, line 7: no tour visits node 1\n"},
        TourCase{"WorldKeywords", tourFile("1 2 -1\n") + "NODE_COORD_SECTION\n",
                 "plan.tour, line 6: NODE_COORD_SECTION does not belong in a tour file\n"}),
    [](const testing::TestParamInfo<TourCase>& info) { return std::string(info.param.name); });

TEST_F(TourFileTest, NativeWorldsMeasureStraightLines) {
    // Writes the whole word again, which drops the GRMATRIX set by the import in SetUp.
    world.setFlagWord(flag::ROUTING | flag::RET2DEP);
    ASSERT_EQ(importWorldText(world, "2\n0 0\n1 1\n", "two.txt"), ImportResult::Imported);
    services.takeInformation();
    // Has no DIMENSION line, which a tour file may leave out.
    const std::string tour = "TYPE: TOUR\nTOUR_SECTION\n1 2 -1\n";
    // Twice the square root of 2; rounding each leg as EUC_2D does would give 2.
    EXPECT_EQ(measure(tour), "Route Length: 2.828427\n"); // there and back, not rounded
}

} // namespace
} // namespace halvane
