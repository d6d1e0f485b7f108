/*
 * Checks the TSPLIB import from three sides: the distance table it fills, the 16-bit positions it
 * draws the cities at, and the files it refuses. The texts are mostly put together from small
 * builders, so a case shows little more than the part it is about. The fixture sets the flag word
 * and imports from a string, and three parameterised suites share it. Distances and drawn
 * positions are tested apart because they may come from different data. A refused file must name
 * its line and leave the earlier world in place.
 */
#include "support/recording_services.h"
#include "support/temp_dir.h"
#include "support/world_text.h"
#include "world/import.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace halvane {
namespace {

constexpr uint32_t R = flag::ROUTING;
constexpr uint32_t RET = flag::RET2DEP;

// Four nodes whose distances differ by type: (0,0)-(1,1) is 1.414, (0,0)-(2,3)
// is 3.606 and (1,1)-(2,3) is 2.236, so rounding and ceiling disagree.
const std::string fourNodes = "NODE_COORD_SECTION\n1 0 0\n2 3 4\n3 1 1\n4 2 3\nEOF\n";

std::string header(const std::string& type, const std::string& weights) {
    return "NAME : tiny\nTYPE : " + type + "\nCOMMENT : four nodes\nDIMENSION : 4\n" +
           "EDGE_WEIGHT_TYPE : " + weights + "\n";
}

std::string explicitFile(const std::string& format, const std::string& section,
                         const std::string& more = "") {
    return header("TSP", "EXPLICIT") + "EDGE_WEIGHT_FORMAT: " + format + "\nEDGE_WEIGHT_SECTION\n" +
           section + more + "EOF\n";
}

class TsplibImportTest : public testing::Test {
protected:
    // Must stay ahead of world, which receives it in its initialiser: members are built in the
    // order of their declaration.
    test::RecordingServices services;
    World world{services};

    ImportResult import(const std::string& text, uint32_t flags = R | RET) {
        // Replaces the whole flag word, so a GRMATRIX left by an earlier import is gone before the
        // next one starts, and finding it set afterwards shows that this import did it.
        world.setFlagWord(flags);
        // The name only labels the messages here, as the text is passed in directly and no file is
        // opened.
        return importWorldText(world, text, "tiny.tsp");
    }

    // The upper triangle row by row: d(0,1), d(0,2), ..., d(n-2,n-1).
    std::vector<int32_t> upperTriangle() const {
        std::vector<int32_t> d;
        // Bounded by the size of the table rather than the number of cities, so a table left at a
        // wrong size changes the length of the result. Four cities give 3 + 2 + 1 = 6 values.
        for (int i = 0; i < world.distances.size(); ++i) {
            for (int j = i + 1; j < world.distances.size(); ++j) {
                d.push_back(world.distance(i, j));
            }
        }
        return d;
    }

    // Complements upperTriangle, which reads one half only: together they cover each cell of the
    // table.
    void expectSymmetricWithZeroDiagonal() const {
        for (int i = 0; i < world.distances.size(); ++i) {
            EXPECT_EQ(world.distance(i, i), 0) << i;
            for (int j = 0; j < i; ++j) {
                EXPECT_EQ(world.distance(i, j), world.distance(j, i)) << i << ", " << j;
            }
        }
    }
};

struct DistanceCase {
    const char* name;
    std::string text;
    // Expected values in the whole units of the table, which for these files equal the distances
    // themselves.
    std::vector<int32_t> upper; // d(0,1) d(0,2) d(0,3) d(1,2) d(1,3) d(2,3)
};

// Lets GoogleTest print the short case name where it would otherwise show the parameter's
// contents.
void PrintTo(const DistanceCase& c, std::ostream* os) {
    *os << c.name;
}

class TsplibDistances : public TsplibImportTest,
                        public testing::WithParamInterface<DistanceCase> {};

TEST_P(TsplibDistances, FillTheTableAndSetGrmatrix) {
    const DistanceCase& c = GetParam();
    // Shows the importer's messages on failure, which hold the line and the reason of an
    // unexpected refusal.
    ASSERT_EQ(import(c.text), ImportResult::Imported) << services.information();
    EXPECT_EQ(world.getCities(), 4);
    EXPECT_TRUE(world.testFlags(flag::GRMATRIX));
    EXPECT_EQ(upperTriangle(), c.upper);
    expectSymmetricWithZeroDiagonal();
    // The file order 1 2 3 4 and back, measured with the table.
    const int32_t length = c.upper[0] + c.upper[3] + c.upper[5] + c.upper[2];
    EXPECT_EQ(services.takeInformation(),
              "Importing 4 Cities\nRoute Length: " + std::to_string(length) + ".000000\n");
    for (int i = 0; i < 4; ++i) {
        // The ids follow the node numbers, not the order of the lines, which NodesOutOfOrder puts
        // to the test.
        EXPECT_EQ(world.cities[i].pack.id, i);
    }
}

// Row i holds the distances to the nodes before it and then its own zero: 2 is d(0,1), 3 and 5 are
// d(0,2) and d(1,2), and 4, 6, 7 lead to node 4. Read as an upper triangle, that gives 2 3 4 5 6
// 7.
const std::string lowerDiagRow = "0\n2 0\n3 5 0\n4 6 7 0\n";

// All the matrix layouts describe one and the same matrix with six different values, so a value
// put in the wrong cell changes the result. In Att, (0,0)-(7,7) is the root of 98 / 10, about
// 3.13, and becomes 4, where plain rounding would give 3. NodesOutOfOrder also ends without an EOF
// line, which is accepted.
INSTANTIATE_TEST_SUITE_P(
    Types, TsplibDistances,
    testing::Values(
        // Nearest integers: 1.414 rounds down, 3.606 up, 2.236 down.
        DistanceCase{"Euc2D", header("TSP", "EUC_2D") + fourNodes, {5, 1, 4, 4, 1, 2}},
        // Ceilings of the same distances; whole ones stay.
        DistanceCase{"Ceil2D", header("TSP", "CEIL_2D") + fourNodes, {5, 2, 4, 4, 2, 3}},
        // sqrt((dx^2 + dy^2) / 10), rounded up unless whole: (10,0)-(0,30) is exactly
        // 10, (0,30)-(7,7) is 7.603 and rounds to 8.
        DistanceCase{"Att",
                     header("TSP", "ATT") +
                         "NODE_COORD_SECTION\n1 0 0\n2 10 0\n3 0 30\n4 7 7\nEOF\n",
                     {4, 10, 4, 10, 3, 8}},
        // Degrees and minutes: 0.50 is 50 minutes and -0.30 is half a degree south,
        // so truncation (not rounding or flooring) of the degrees matters.
        DistanceCase{"Geo",
                     header("TSP", "GEO") +
                         "NODE_COORD_SECTION\n1 0.00 0.00\n2 0.00 0.50\n3 1.00 0.00\n"
                         "4 -0.30 0.00\nEOF\n",
                     {93, 112, 56, 145, 109, 167}},
        // The depot stays node 1; demands and the depot section are read and checked.
        DistanceCase{"Cvrp",
                     header("CVRP", "EUC_2D") +
                         "CAPACITY : 30\nNODE_COORD_SECTION\n1 0 0\n2 3 4\n3 1 1\n4 2 3\n"
                         "DEMAND_SECTION\n1 0\n2 10\n3 12\n4 7\nDEPOT_SECTION\n 1\n -1\nEOF\n",
                     {5, 1, 4, 4, 1, 2}},
        // The nodes may come in any order.
        DistanceCase{"NodesOutOfOrder",
                     header("TSP", "EUC_2D") + "NODE_COORD_SECTION\n3 1 1\n1 0 0\n4 2 3\n2 3 4\n",
                     {5, 1, 4, 4, 1, 2}},
        DistanceCase{"FullMatrix",
                     explicitFile("FULL_MATRIX", "0 2 3 4\n2 0 5 6\n3 5 0 7\n4 6 7 0\n"),
                     {2, 3, 4, 5, 6, 7}},
        // A diagonal other than zero is no distance and is dropped.
        DistanceCase{"FullMatrixDiagonal",
                     explicitFile("FULL_MATRIX", "9 2 3 4\n2 9 5 6\n3 5 9 7\n4 6 7 9\n"),
                     {2, 3, 4, 5, 6, 7}},
        DistanceCase{"UpperRow", explicitFile("UPPER_ROW", "2 3 4\n5 6\n7\n"), {2, 3, 4, 5, 6, 7}},
        DistanceCase{"LowerRow", explicitFile("LOWER_ROW", "2\n3 5\n4 6 7\n"), {2, 3, 4, 5, 6, 7}},
        DistanceCase{"UpperDiagRow",
                     explicitFile("UPPER_DIAG_ROW", "0 2 3 4\n0 5 6\n0 7\n0\n"),
                     {2, 3, 4, 5, 6, 7}},
        DistanceCase{
            "LowerDiagRow", explicitFile("LOWER_DIAG_ROW", lowerDiagRow), {2, 3, 4, 5, 6, 7}},
        // Line ends inside the matrix do not matter, nor carriage returns.
        DistanceCase{"MatrixAcrossLines",
                     explicitFile("LOWER_DIAG_ROW", "0 2 0 3\r\n5 0 4 6 7\r\n0\r\n"),
                     {2, 3, 4, 5, 6, 7}}),
    [](const testing::TestParamInfo<DistanceCase>& info) { return std::string(info.param.name); });

struct DrawnCase {
    const char* name;
    std::string text;
    // The x and y of each city by its index, in the units of the drawing and not of the distances.
    std::vector<std::array<int16_t, 2>> cities;
    double worldSize;
};

void PrintTo(const DrawnCase& c, std::ostream* os) {
    *os << c.name;
}

class TsplibDrawing : public TsplibImportTest, public testing::WithParamInterface<DrawnCase> {};

// Drawn positions are 16-bit values, so the largest is 32767, and coordinates from a file may have
// to be moved or scaled to fit.
TEST_P(TsplibDrawing, PlacesTheCitiesInTheSixteenBitRange) {
    const DrawnCase& c = GetParam();
    ASSERT_EQ(import(c.text), ImportResult::Imported) << services.information();
    for (std::size_t i = 0; i < c.cities.size(); ++i) {
        EXPECT_EQ(world.cities[i].x, c.cities[i][0]) << i;
        EXPECT_EQ(world.cities[i].y, c.cities[i][1]) << i;
    }
    // In each of these cases the expected size equals the greatest drawn coordinate on either
    // axis, such as 4 for WholeInRange and 80 for DisplayData.
    EXPECT_EQ(world.worldSize, c.worldSize);
}

std::string threeNodes(const std::string& section) {
    return "TYPE: TSP\nDIMENSION: 3\nEDGE_WEIGHT_TYPE: EUC_2D\nNODE_COORD_SECTION\n" + section;
}

// In Negative both axes span 40, so each unit becomes 1000 / 40 = 25: node 1 at (-10, 0) moves to
// (0, 20) and is drawn at (0, 500). In TooLarge 65534 halves to 32767 and 32767 to 16383.5, cut to
// 16383. NoCoordinates steps round the centre (500, 500) with radius 500, a quarter turn for each
// of the four cities.
INSTANTIATE_TEST_SUITE_P(
    Coordinates, TsplibDrawing,
    testing::Values(
        // Whole coordinates in range are drawn as the file gives them.
        DrawnCase{"WholeInRange",
                  header("TSP", "EUC_2D") + fourNodes,
                  {{0, 0}, {3, 4}, {1, 1}, {2, 3}},
                  4.0},
        // Negative ones are moved to 0 and the span of 40 spread out to 1000.
        DrawnCase{"Negative",
                  threeNodes("1 -10 0\n2 30 20\n3 10 -20\n"),
                  {{0, 500}, {1000, 1000}, {500, 0}},
                  1000.0},
        // Too large ones are halved, alike on both axes.
        DrawnCase{"TooLarge",
                  threeNodes("1 0 0\n2 65534 0\n3 0 32767\n"),
                  {{0, 0}, {32767, 0}, {0, 16383}},
                  32767.0},
        // Fractions over a wide span are truncated, as the native import does.
        DrawnCase{"FractionsOverAWideSpan",
                  threeNodes("1 0.5 0.9\n2 1500.7 3\n3 8 900.2\n"),
                  {{0, 0}, {1500, 3}, {8, 900}},
                  1500.0},
        // The display data are drawn, not the node coordinates.
        DrawnCase{"DisplayData",
                  explicitFile("UPPER_ROW", "2 3 4\n5 6\n7\n",
                               "DISPLAY_DATA_SECTION\n1 10 20\n2 30 40\n3 50 60\n4 70 80\n"),
                  {{10, 20}, {30, 40}, {50, 60}, {70, 80}},
                  80.0},
        // Without any coordinates the cities stand on a circle in file order.
        DrawnCase{"NoCoordinates",
                  explicitFile("UPPER_ROW", "2 3 4\n5 6\n7\n"),
                  {{1000, 500}, {500, 1000}, {0, 500}, {500, 0}},
                  1000.0}),
    [](const testing::TestParamInfo<DrawnCase>& info) { return std::string(info.param.name); });

TEST_F(TsplibImportTest, DistancesComeFromTheFileCoordinatesNotTheDrawnOnes) {
    ASSERT_EQ(import(threeNodes("1 0 0\n2 65534 0\n3 0 32767\n")), ImportResult::Imported);
    // 73269.239 between the last two, although they are drawn at half the size.
    EXPECT_EQ(upperTriangle(), (std::vector<int32_t>{65534, 32767, 73269}));
}

// The second table is larger than the first. Rows still laid out for three cities would put the
// values of four into the wrong cells, which the size and the full triangle would both reveal.
TEST_F(TsplibImportTest, ReplacesAnEarlierTableOfAnotherSize) {
    ASSERT_EQ(import(threeNodes("1 0 0\n2 3 4\n3 6 8\n")), ImportResult::Imported);
    ASSERT_EQ(import(header("TSP", "EUC_2D") + fourNodes), ImportResult::Imported);
    EXPECT_EQ(world.distances.size(), 4);
    EXPECT_EQ(upperTriangle(), (std::vector<int32_t>{5, 1, 4, 4, 1, 2}));
}

// The open path is 5 + 4 + 2 = 11. The closing distance d(0,3) = 4 is counted only with RET2DEP.
TEST_F(TsplibImportTest, WithoutRet2depTheFileOrderHasNoWayBack) {
    ASSERT_EQ(import(header("TSP", "EUC_2D") + fourNodes, R), ImportResult::Imported);
    EXPECT_EQ(services.takeInformation(), "Importing 4 Cities\nRoute Length: 11.000000\n");
}

// The text starts with a bare count instead of a keyword line and is read as native although the
// helper still calls it tiny.tsp, so the content decides the format, not the name. The helper does
// not set GRMATRIX, so its absence shows that this path fills in coordinates without claiming a
// matrix.
TEST_F(TsplibImportTest, TheNativeFormatIsStillReadBesideIt) {
    ASSERT_EQ(import("3\n0 0\n3 4\n6 8\n"), ImportResult::Imported);
    EXPECT_FALSE(world.testFlags(flag::GRMATRIX));
    EXPECT_EQ(world.cities[2].x, 6);
}

TEST_F(TsplibImportTest, ImportWorldReadsTheNamedFile) {
    test::TempDir dir;
    halvane::Setup setup;
    setup.setFileName(dir.write("tiny.tsp", header("TSP", "EUC_2D") + fourNodes));
    // The flags are set by hand because importWorld is called directly, past the fixture's helper.
    world.setFlagWord(R | RET);
    ASSERT_EQ(importWorld(world, setup), ImportResult::Imported);
    EXPECT_EQ(upperTriangle(), (std::vector<int32_t>{5, 1, 4, 4, 1, 2}));
}

struct RejectCase {
    const char* name;
    std::string text;
    // Has no default, so each case states the flags it is refused under, and the test compares the
    // flag word with them afterwards.
    uint32_t flags;
    std::string message;
};

void PrintTo(const RejectCase& c, std::ostream* os) {
    *os << c.name;
}

class TsplibRejects : public TsplibImportTest, public testing::WithParamInterface<RejectCase> {};

// The world first holds three cities, which a half-finished import of the bad file would disturb.
// The flag word is compared on its own, since the helper sets it to the flags of the case before
// the second import.
TEST_P(TsplibRejects, NameTheLineAndLeaveTheWorldAsItWas) {
    ASSERT_EQ(import(threeNodes("1 0 0\n2 3 4\n3 6 8\n")), ImportResult::Imported);
    // Discards the messages of the good import, leaving just the refusal to compare.
    services.takeInformation();
    const std::string before = test::describeWorld(world);
    const RejectCase& c = GetParam();
    EXPECT_EQ(import(c.text, c.flags), ImportResult::Rejected);
    EXPECT_EQ(services.takeInformation(), "tiny.tsp, line " + c.message + "\n");
    EXPECT_EQ(world.getFlags(), c.flags); // GRMATRIX is set only by an accepted file
    EXPECT_EQ(test::describeWorld(world), before);
}

const std::string coords3 = "NODE_COORD_SECTION\n1 0 0\n2 3 4\n3 6 8\n";
const std::string head3 = "TYPE: TSP\nDIMENSION: 3\nEDGE_WEIGHT_TYPE: EUC_2D\n";

INSTANTIATE_TEST_SUITE_P(
    BadFiles, TsplibRejects,
    testing::Values(
        RejectCase{"TooManyNodes", "TYPE: TSP\nDIMENSION: 4097\n", R,
                   "2: DIMENSION 4097 is more than the 4096 cities a world holds"},
        RejectCase{"NoDimension", "TYPE: TSP\nDIMENSION: many\n", R,
                   "2: expected DIMENSION as a number from 1 to 4096, found 'many'"},
        RejectCase{"AsymmetricType", "NAME: a\nTYPE: ATSP\n", R,
                   "2: TYPE ATSP is not supported; TSP and CVRP files can be imported"},
        RejectCase{"UnsupportedWeights", "TYPE: TSP\nEDGE_WEIGHT_TYPE: MAN_2D\n", R,
                   "2: EDGE_WEIGHT_TYPE MAN_2D is not supported; EUC_2D, CEIL_2D, ATT, GEO "
                   "and EXPLICIT are"},
        RejectCase{"UnsupportedFormat", "TYPE: TSP\nEDGE_WEIGHT_FORMAT: UPPER_COL\n", R,
                   "2: EDGE_WEIGHT_FORMAT UPPER_COL is not supported; FUNCTION, FULL_MATRIX, "
                   "UPPER_ROW, LOWER_ROW, UPPER_DIAG_ROW and LOWER_DIAG_ROW are"},
        RejectCase{"ThreeDimensions", "TYPE: TSP\nNODE_COORD_TYPE: THREED_COORDS\n", R,
                   "2: NODE_COORD_TYPE THREED_COORDS is not supported"},
        RejectCase{"UnknownKeyword", "TYPE: TSP\nCOLOUR: red\n", R, "2: unknown keyword COLOUR"},
        RejectCase{"KeywordTwice", "TYPE: TSP\nDIMENSION: 3\nDIMENSION: 3\n", R,
                   "3: DIMENSION appears twice"},
        RejectCase{"SectionBeforeDimension", "TYPE: TSP\n" + coords3, R,
                   "2: NODE_COORD_SECTION comes before DIMENSION"},
        RejectCase{"MissingY", head3 + "NODE_COORD_SECTION\n1 0 0\n2 3\n3 6 8\n", R,
                   "6: expected a node number, x and y, found '2 3'"},
        RejectCase{"NodeOutOfRange", head3 + "NODE_COORD_SECTION\n1 0 0\n4 3 4\n3 6 8\n", R,
                   "6: expected a node number from 1 to 3, found '4'"},
        RejectCase{"NodeTwice", head3 + "NODE_COORD_SECTION\n1 0 0\n1 3 4\n3 6 8\n", R,
                   "6: node 1 appears twice"},
        RejectCase{"CoordinateNotANumber", head3 + "NODE_COORD_SECTION\n1 0 0\n2 3 4,5\n", R,
                   "6: expected x and y of node 2 as numbers from -1000000 to 1000000, found "
                   "'2 3 4,5'"},
        RejectCase{"CoordinateTooFar", head3 + "NODE_COORD_SECTION\n1 0 0\n2 3 2e6\n", R,
                   "6: expected x and y of node 2 as numbers from -1000000 to 1000000, found "
                   "'2 3 2e6'"},
        RejectCase{"SectionTooShort", head3 + "NODE_COORD_SECTION\n1 0 0\n2 3 4\n", R,
                   "6: expected a node number, x and y, but the file ends"},
        // The keyword after a short section is read as a node line.
        RejectCase{"SectionCutByEof", head3 + "NODE_COORD_SECTION\n1 0 0\n2 3 4\nEOF\n", R,
                   "7: expected a node number, x and y, found 'EOF'"},
        RejectCase{"NoCoordinates", head3 + "EOF\n", R,
                   "4: the file ends without the NODE_COORD_SECTION that EDGE_WEIGHT_TYPE "
                   "EUC_2D needs"},
        RejectCase{"NoType", "DIMENSION: 3\nEDGE_WEIGHT_TYPE: EUC_2D\n" + coords3, R,
                   "6: the file ends without TYPE"},
        RejectCase{"TextAfterSection", head3 + coords3 + "7 7\n", R,
                   "8: expected a keyword line, found '7 7'"},
        RejectCase{"MatrixValueNotWhole", explicitFile("UPPER_ROW", "2 3 4\n5 6.5\n7\n"), R,
                   "9: expected the distance from node 2 to node 4 as a whole number from 0 to "
                   "10000000, found '6.5'"},
        RejectCase{"MatrixValueNegative", explicitFile("UPPER_ROW", "2 -3 4\n5 6\n7\n"), R,
                   "8: expected the distance from node 1 to node 3 as a whole number from 0 to "
                   "10000000, found '-3'"},
        RejectCase{"MatrixNotSymmetric",
                   explicitFile("FULL_MATRIX", "0 2 3 4\n2 0 5 6\n3 8 0 7\n4 6 7 0\n"), R,
                   "10: the matrix is not symmetric: the distance from node 3 to node 2 is 8, "
                   "back is 5"},
        RejectCase{"MatrixTooLong", explicitFile("UPPER_ROW", "2 3 4\n5 6\n7 8\n"), R,
                   "10: unexpected '8' after the values of the section"},
        RejectCase{"MatrixTooShort", explicitFile("UPPER_ROW", "2 3 4\n5 6\n"), R,
                   "10: expected the distance from node 3 to node 4 as a whole number from 0 "
                   "to 10000000, found 'EOF'"},
        RejectCase{"MatrixWithoutFormat",
                   header("TSP", "EXPLICIT") + "EDGE_WEIGHT_SECTION\n2 3 4\n5 6\n7\n", R,
                   "6: EDGE_WEIGHT_SECTION needs an EDGE_WEIGHT_FORMAT of a matrix before it"},
        RejectCase{"MatrixForCoordinates",
                   header("TSP", "EUC_2D") + "EDGE_WEIGHT_FORMAT: UPPER_ROW\n" +
                       "EDGE_WEIGHT_SECTION\n2 3 4\n5 6\n7\n" + fourNodes,
                   R, "16: an EDGE_WEIGHT_SECTION needs EDGE_WEIGHT_TYPE EXPLICIT, not EUC_2D"},
        RejectCase{"DepotNotNodeOne", head3 + coords3 + "DEPOT_SECTION\n2\n-1\n", R,
                   "9: the depot must be node 1, found node 2"},
        RejectCase{"TwoDepots", head3 + coords3 + "DEPOT_SECTION\n1 3\n-1\n", R,
                   "9: only one depot is supported, found node 3 as another"},
        RejectCase{"BadDemand", head3 + coords3 + "DEMAND_SECTION\n1 0\n2 x\n3 1\n", R,
                   "10: expected the demand of node 2 as a whole number from 0, found 'x'"},
        RejectCase{"EdgeData", head3 + "EDGE_DATA_FORMAT: EDGE_LIST\n", R,
                   "4: EDGE_DATA_FORMAT is not supported in a world file"},
        // The files carry no packs, and cities only matter with ROUTING.
        RejectCase{"PackingSet", "NAME: p\nTYPE: CVRP\n", R | flag::PACKING,
                   "2: a CVRP file holds no packs; clear PACKING to import its cities, or give "
                   "the packs in the native world format"},
        RejectCase{"RoutingClear", "TYPE: TSP\n", 0,
                   "1: a TSP file holds cities; set ROUTING to import it"}),
    [](const testing::TestParamInfo<RejectCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace halvane
