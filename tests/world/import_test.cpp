/*
 * Tests the reading of world files and of route files measured against the world they were read
 * into. Each test writes its text into a fresh directory, picks the sections to read through the
 * flag word, and then checks the result, the reported text and the world. A recurring rule is that
 * a failed import changes nothing, which is checked by comparing a full description of the world
 * before and after. Route files need an imported world first, and under GRMATRIX also its distance
 * table. Measuring them must leave that world as it was.
 */
#include "params/setup.h"
#include "support/recording_services.h"
#include "support/temp_dir.h"
#include "support/working_directory.h"
#include "support/world_text.h"
#include "world/import.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace halvane {
namespace {

// Short names keep the tables of cases below readable.
constexpr uint32_t R = flag::ROUTING;
constexpr uint32_t P = flag::PACKING;
constexpr uint32_t G = flag::GRMATRIX;

// The number of cities, then x and y of each. The first city is the depot. The legs in this order
// are 500 and about 1030.776, together the 1530.776406 that many reports below expect.
const std::string exampleCities = "3\n500 500\n100 200\n900 850\n";
// The number of packs, the truck size, then dx, dy, dz and penalty of each pack. The first pack
// belongs to the depot and is all zeros; the penalties add up to 900 + 1200 = 2100.
const std::string examplePacks = "3\n500 300 300\n0 0 0 0\n120 80 60 900\n75 75 140 1200\n";
// The example's cities with a first value to ignore, and a matrix.
const std::string matrixCities = "3\n0 500 500\n0 100 200\n0 900 850\n";
// The lower triangle with its diagonal: row i holds i + 1 values, so three cities need six. The 11
// is the distance between cities 2 and 1, counted from 0.
const std::string exampleMatrix = "0\n7 0\n9 11 0\n";

// Files are named by bare names in a fresh working directory, as messages show them.
class ImportTest : public testing::Test {
protected:
    // The directory has to exist before inDir can enter it, so dir is declared first. Members are
    // destroyed in reverse order, which ends inDir before the directory it was given.
    test::TempDir dir;
    test::WorkingDirectory inDir{dir.root()};
    test::RecordingServices services;
    World world{services};
    halvane::Setup setup;

    // Replaces the whole flag word of the world and leaves the setup naming world.txt. A test that
    // goes on to read another file must set the name again. The report stays in services until it
    // is taken.
    ImportResult import(const std::string& content, uint32_t flags) {
        dir.write("world.txt", content);
        setup.setFileName("world.txt");
        world.setFlagWord(flags);
        return importWorld(world, setup);
    }

    // A world of five cities that a failed import must leave exactly as it is.
    void giveOldWorld(uint32_t flags) {
        world.setFlagWord(flags);
        world.setCitiesInUse(5);
        for (int i = 0; i < 5; ++i) {
            world.cities[i].x = static_cast<int16_t>(10 * i);
            world.cities[i].y = static_cast<int16_t>(20 * i);
            // Size and penalty depend on the index, so a pack that was overwritten or moved to
            // another city shows up in a comparison.
            world.cities[i].pack.size = Triple{1, 2, static_cast<int16_t>(i)};
            world.cities[i].pack.penalty = 40 + i;
        }
        world.worldSize = 77.0;
        world.setTruckSize(Triple{1, 2, 3});
        // Comes after the coordinates are set, because the table is built from the world as it
        // stands.
        world.buildDistances();
        // Cleared last, so that a test looking at shown sees only what the import itself adds.
        services.shown.clear();
    }
};

struct ExampleCase {
    uint32_t flags;
    const char* report;
};

// GoogleTest finds this overload by the type of its argument and uses it to print the parameter,
// here as hexadecimal flags.
void PrintTo(const ExampleCase& c, std::ostream* os) {
    *os << std::hex << c.flags;
}

class ImportExample : public ImportTest, public testing::WithParamInterface<ExampleCase> {};

TEST_P(ImportExample, ReportsBothSectionsAndFillsTheWorld) {
    // Values that the file doesn't contain, set beforehand to show that the import leaves them
    // alone.
    world.cities[1].pack.orientation = 4;
    world.cities[1].pack.location = Triple{7, 8, 9};
    ASSERT_EQ(import(exampleCities + examplePacks, GetParam().flags), ImportResult::Imported);
    // Taking the information also empties it, so the next check sees only later messages.
    EXPECT_EQ(services.takeInformation(), GetParam().report);
    EXPECT_EQ(world.getCities(), 3);
    EXPECT_EQ(world.cities[2].x, 900);
    EXPECT_EQ(world.cities[2].y, 850);
    // The largest of all six coordinates, here x of the third city.
    EXPECT_EQ(world.worldSize, 900.0);
    EXPECT_EQ(world.getTruckSize(), (Triple{500, 300, 300}));
    EXPECT_EQ(world.cities[2].pack.size, (Triple{75, 75, 140}));
    EXPECT_EQ(world.cities[2].pack.penalty, 1200);
    EXPECT_EQ(world.cities[2].pack.id, 2);
    // The depot's pack is virtual; orientation and location are left as they were.
    EXPECT_EQ(world.cities[0].pack.penalty, 0x7FFFFFFF);
    EXPECT_EQ(world.cities[1].pack.orientation, 4);
    EXPECT_EQ(world.cities[1].pack.location, (Triple{7, 8, 9}));
    EXPECT_FALSE(world.distances.built()); // without GRMATRIX the table is genesis's business
}

INSTANTIATE_TEST_SUITE_P(
    Flags, ImportExample,
    testing::Values(ExampleCase{R | P, "Importing 3 Cities\nRoute Length: 1530.776406\n"
                                       "Importing 3 Packs\nPenalty: 2100\n"},
                    // The way back to the depot adds about 531.507.
                    ExampleCase{R | P | flag::RET2DEP, "Importing 3 Cities\nRoute Length: "
                                                       "2062.283697\n"
                                                       "Importing 3 Packs\nPenalty: 2100\n"}));

TEST_F(ImportTest, OnlyPackingKeepsTheCoordinates) {
    // The old world supplies the coordinates and the world size that a pack section doesn't
    // mention.
    giveOldWorld(P);
    ASSERT_EQ(import(examplePacks, P), ImportResult::Imported);
    EXPECT_EQ(services.takeInformation(), "Importing 3 Packs\nPenalty: 2100\n");
    EXPECT_EQ(world.cities[1].x, 10);
    // Still the value from giveOldWorld, although the cities in use may now be fewer.
    EXPECT_EQ(world.worldSize, 77.0);
    EXPECT_EQ(world.cities[0].pack.penalty, 0); // a depot pack is made virtual only with ROUTING
    EXPECT_EQ(world.cities[1].pack.size, (Triple{120, 80, 60}));
}

TEST_F(ImportTest, OnlyRoutingKeepsThePacksAndTruck) {
    giveOldWorld(R);
    ASSERT_EQ(import(exampleCities, R), ImportResult::Imported);
    EXPECT_EQ(services.takeInformation(), "Importing 3 Cities\nRoute Length: 1530.776406\n");
    EXPECT_EQ(world.cities[1].x, 100);
    // The old pack of city 1, whose last size is its index.
    EXPECT_EQ(world.cities[1].pack.size, (Triple{1, 2, 1}));
    EXPECT_EQ(world.getTruckSize(), (Triple{1, 2, 3}));
}

TEST_F(ImportTest, RealDepotPackIsReportedAndMadeVirtual) {
    // The depot pack has a real size and a penalty of 50. This only causes a notice, not a
    // rejection, and the penalty is counted before the pack is made virtual: 50 + 900 + 1200 =
    // 2150.
    const std::string packs = "3\n500 300 300\n10 10 10 50\n120 80 60 900\n75 75 140 1200\n";
    ASSERT_EQ(import(exampleCities + packs, R | P), ImportResult::Imported);
    EXPECT_EQ(services.takeInformation(), "Importing 3 Cities\nRoute Length: 1530.776406\n"
                                          "First Packet must be virtual !\n"
                                          "Importing 3 Packs\nPenalty: 2150\n");
    EXPECT_EQ(world.cities[0].pack.size, (Triple{0, 0, 0}));
    EXPECT_EQ(world.cities[0].pack.penalty, 0x7FFFFFFF);
}

TEST_F(ImportTest, CitiesMayLieAFullSixteenBitSpanApart) {
    // On x the span is 16383 - (-16384) = 32767, and on y it is 0 - (-32767) = 32767. RET2DEP adds
    // the leg back to the depot, so all three pairs of cities are measured.
    ASSERT_EQ(import("3\n-16384 -32767\n16383 0\n0 -1\n", R | flag::RET2DEP),
              ImportResult::Imported);
    // Each axis spans 32767 exactly: no leg wraps.
    EXPECT_EQ(services.takeInformation(), "Importing 3 Cities\nRoute Length: 99356.484729\n");
}

TEST_F(ImportTest, WorldSizeIsTheLargestCoordinateAndValuesTruncate) {
    // Fractions are cut towards zero, so -3.9 becomes -3 and -0.5 becomes 0. That 0 is then the
    // largest coordinate; going by magnitude, the -20 would have given 20.
    ASSERT_EQ(import("2\n-3.9 -0.5\n-10 -20\n", R), ImportResult::Imported);
    EXPECT_EQ(world.worldSize, 0.0);
    EXPECT_EQ(world.cities[0].x, -3);
    EXPECT_EQ(world.cities[0].y, 0);
}

struct MatrixCase {
    const char* why;
    const char* matrix;
};

void PrintTo(const MatrixCase& c, std::ostream* os) {
    *os << c.why;
}

class ImportMatrix : public ImportTest, public testing::WithParamInterface<MatrixCase> {};

// The same six values come in different line layouts, and each has to yield the same table. The
// packs follow in the same file, so a reader that stopped at the wrong place after the last value
// would fail on the pack count.
TEST_P(ImportMatrix, OnlyTheCountOfValuesMatters) {
    ASSERT_EQ(import(matrixCities + GetParam().matrix + examplePacks, R | P | G),
              ImportResult::Imported);
    // The reported length is the Euclidean one, also with a matrix.
    EXPECT_EQ(services.takeInformation(), "Importing 3 Cities\nRoute Length: 1530.776406\n"
                                          "Importing 3 Packs\nPenalty: 2100\n");
    // The value comes from the second column: under GRMATRIX the first value of a city line is
    // ignored.
    EXPECT_EQ(world.cities[1].x, 100);
    EXPECT_EQ(world.cities[1].y, 200);
    // The file gives each distance once, and the table holds it in both directions: 7 is the
    // distance from 1 to 0 and from 0 to 1.
    const int32_t expected[3][3] = {{0, 7, 9}, {7, 0, 11}, {9, 11, 0}};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(world.distance(i, j), expected[i][j]) << i << ", " << j;
        }
    }
    EXPECT_EQ(services.shown, (std::vector<int>{0, 1, 2, 3, -1})); // one frame per row
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ImportMatrix,
    testing::Values(MatrixCase{"one row per line", "0\n7 0\n9 11 0\n"},
                    MatrixCase{"all rows on one line", "0 7 0 9 11 0\n"},
                    MatrixCase{"rows split across lines", "0\n7\n0 9\n11\n0\n"},
                    MatrixCase{"negative zero and signs", "-0\n+7 0\n9 11 0\n"},
                    // The line end after the last value must still start the pack section.
                    MatrixCase{"carriage returns", "0\r\n7 0\r\n9 11 0\r\n"},
                    MatrixCase{"blanks after the last value", "0 7 0 9 11 0  \n"}));

TEST_F(ImportTest, MatrixReplacesAnEarlierTableOfAnotherSize) {
    // The old table is for five cities, the new one for three, so it has to be resized and not
    // just filled again.
    giveOldWorld(R | G);
    ASSERT_EQ(import(matrixCities + exampleMatrix, R | G), ImportResult::Imported);
    EXPECT_EQ(world.distances.size(), 3);
    // Checked in both directions, since with the old row width either lookup could land on another
    // entry.
    EXPECT_EQ(world.distance(2, 1), 11);
    EXPECT_EQ(world.distance(1, 2), 11);
}

// A file that must be refused, the flags to read it with, and the one message expected.
struct MalformedCase {
    const char* why;
    uint32_t flags;
    // A std::string rather than a pointer to characters, because one case has a NUL in the middle
    // of its text.
    std::string text;
    const char* message; // after "world.txt, "
};

void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.why;
}

const MalformedCase malformedCases[] = {
    {"a line longer than the reader's buffer", R,
     "3\n500 500\n" + std::string(130, ' ') + "1 2\n900 850\n",
     "line 3: expected x and y of city 1 on a line of at most 127 characters"},
    {"a count of 0", R, "0\n", "line 1: expected the number of cities (1 to 128)"},
    {"a count above 128", R, "129\n", "line 1: expected the number of cities (1 to 128)"},
    {"a count line without a number", R, "\n3\n",
     "line 1: expected the number of cities (1 to 128)"},
    {"more packs than cities", R | P, exampleCities + "4\n",
     "line 5: expected 3 packs, one per city"},
    {"the file ends among the cities", R, "3\n500 500\n100 200\n",
     "line 4: expected x and y of city 2, but the file ends"},
    {"the file ends among the packs", P, "3\n500 300 300\n0 0 0 0\n",
     "line 4: expected size dx, dy, dz and penalty of pack 1, but the file ends"},
    {"an empty file", P, "", "line 1: expected the number of packs (1 to 128), but the file ends"},
    {"a city line that does not parse", R, "3\n500 abc\n100 200\n900 850\n",
     "line 2: expected x and y of city 0"},
    {"a coordinate beyond 16 bits", R, "3\n500 500\n40000 5\n900 850\n",
     "line 3: expected x and y of city 1 from -32768 to 32767"},
    // 40000 apart would measure as 25536: the differences are taken in 16 bits
    {"cities further apart than 32767 on x", R, "3\n-20000 0\n20000 0\n20000 1\n",
     "line 3: expected x and y of city 1 at most 32767 from those of every other city"},
    {"cities further apart than 32767 on y", R | G, "3\n0 5 -100\n0 5 0\n0 0 32700\n",
     "line 4: expected x and y of city 2 at most 32767 from those of every other city"},
    {"a truck size with two values", P, "3\n500 300\n",
     "line 2: expected the truck size X, Y and Z"},
    {"a negative truck size", P, "3\n500 -300 300\n",
     "line 2: expected the truck size X, Y and Z from 0 to 32767"},
    {"a negative pack size", P, "3\n500 300 300\n0 0 0 0\n-1 80 60 900\n75 75 140 1200\n",
     "line 4: expected the sizes of pack 1 from 0 to 32767"},
    {"a pack size beyond 16 bits", P, "3\n500 300 300\n0 0 0 0\n120 80 32768 900\n75 75 140 1\n",
     "line 4: expected the sizes of pack 1 from 0 to 32767"},
    {"a penalty beyond 32 bits", P, "3\n500 300 300\n0 0 0 0\n120 80 60 3e9\n75 75 140 1\n",
     "line 4: expected the penalty of pack 1 from -2147483648 to 2147483647"},
    // The city section was read in full: the failure undoes it as well.
    {"a broken last pack", R | P, exampleCities + "3\n500 300 300\n0 0 0 0\n120 80 60 900\n75 75\n",
     "line 9: expected size dx, dy, dz and penalty of pack 2"},
    {"a city line with two values under GRMATRIX", R | G, "3\n500 500\n",
     "line 2: expected three values (ignored, x, y) of city 0"},
    {"the file ends inside the matrix", R | G, matrixCities + "0\n7 0\n9 11\n",
     "line 8: expected the distance d(2, 2) of the matrix, but the file ends"},
    {"a matrix value that is not whole", R | G, matrixCities + "0\n7 0\n9 1.5 0\n",
     "line 7: expected the distance d(2, 1) of the matrix as a whole number"},
    {"a matrix value with a NUL inside", R | G,
     matrixCities + "0\n7 0\n9 1" + std::string(1, '\0') + "1 0\n",
     "line 7: expected the distance d(2, 1) of the matrix as a whole number"},
};

class ImportMalformed : public ImportTest, public testing::WithParamInterface<MalformedCase> {};

TEST_P(ImportMalformed, IsRejectedWholeWithOneMessage) {
    // The old world gets the flags of the case beforehand, so the flag word that the import helper
    // sets doesn't count as a difference.
    giveOldWorld(GetParam().flags);
    const std::string before = test::describeWorld(world);
    EXPECT_EQ(import(GetParam().text, GetParam().flags), ImportResult::Rejected);
    // The whole text is compared, so a report on a section that was read before the failure would
    // also fail the test.
    EXPECT_EQ(services.takeInformation(), std::string("world.txt, ") + GetParam().message + "\n");
    EXPECT_EQ(test::describeWorld(world), before);
    EXPECT_TRUE(services.shown.empty()); // no busy cursor for a table never stored
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportMalformed, testing::ValuesIn(malformedCases));

TEST_F(ImportTest, FileThatCannotBeOpenedChangesNothingSilently) {
    giveOldWorld(R | P);
    const std::string before = test::describeWorld(world);
    setup.setFileName("missing.txt");
    EXPECT_EQ(importWorld(world, setup), ImportResult::NotOpened);
    // The result alone tells the caller that the file could not be opened; no message is added.
    EXPECT_EQ(services.information(), "");
    EXPECT_EQ(test::describeWorld(world), before);
}

TEST_F(ImportTest, BothHalvesClearAreRejected) {
    giveOldWorld(0);
    const std::string before = test::describeWorld(world);
    // The text is a well-formed city section, so the rejection is due to the flags and not to the
    // contents.
    EXPECT_EQ(import("5\n0 0\n1 1\n2 2\n3 3\n4 4\n", 0), ImportResult::Rejected);
    EXPECT_EQ(services.takeInformation(),
              "world.txt: ROUTING and PACKING are both clear, so there is nothing to import\n");
    EXPECT_EQ(test::describeWorld(world), before);
}

TEST_F(ImportTest, FileOfMoreThanFourMebibytesIsRejected) {
    giveOldWorld(R | P);
    const std::string before = test::describeWorld(world);
    // 4 << 20 is 4194304 bytes, exactly 4 MiB; the 26 bytes of the example cities in front take
    // the file just over the limit.
    dir.write("huge.txt", exampleCities + std::string(4 << 20, '\n'));
    // /dev/zero never ends, so the limit has to be applied while reading; waiting for the end of
    // the file would hang.
    for (const char* name : {"huge.txt", "/dev/zero"}) {
        setup.setFileName(name);
        EXPECT_EQ(importWorld(world, setup), ImportResult::Rejected) << name;
        EXPECT_EQ(services.takeInformation(),
                  std::string(name) + ": expected at most 4 MiB, but the file is longer\n");
        EXPECT_EQ(test::describeWorld(world), before);
    }
}

// Each file read plain and with a UTF-8 byte-order mark, old Mac line ends or both.
TEST_F(ImportTest, ByteOrderMarkAndOldMacLineEndsReadAsPlainLines) {
    // The plus sign turns each lambda into a plain function pointer. Without it the three would
    // have different types and could not share one list.
    const auto encodings = {
        +[](std::string t) { return "\xEF\xBB\xBF" + t; },
        +[](std::string t) {
            std::replace(t.begin(), t.end(), '\n', '\r');
            return t;
        },
        +[](std::string t) {
            std::replace(t.begin(), t.end(), '\n', '\r');
            return "\xEF\xBB\xBF" + t;
        },
    };
    // A world file with a route to measure in it. The number of cities is three each time, so each
    // route names 1 to 3.
    struct File {
        uint32_t flags;
        std::string world;
        std::string route;
    };
    // The last entry is in the TSPLIB format, whose keyword lines and closing EOF must also be
    // found when the line ends are carriage returns.
    const File files[] = {
        {R | P | flag::RET2DEP, exampleCities + examplePacks, "1\n3\n2\n"},
        {R | G, matrixCities + exampleMatrix, "3\n1\n2\n"},
        {R,
         "NAME: three\nTYPE: TSP\nDIMENSION: 3\nEDGE_WEIGHT_TYPE: EUC_2D\n"
         "NODE_COORD_SECTION\n1 500 500\n2 100 200\n3 900 850\nEOF\n",
         "TYPE: TOUR\nTOUR_SECTION\n1\n3\n2\n-1\nEOF\n"},
    };
    for (const File& f : files) {
        ASSERT_EQ(import(f.world, f.flags), ImportResult::Imported);
        // The plain reading sets the standard for the encoded ones: the state of the world
        // together with the report. Taking the report here also keeps it out of the route's text
        // below.
        const std::string plainWorld = test::describeWorld(world) + services.takeInformation();
        dir.write("route.txt", f.route);
        // Needed after each import, which leaves the setup naming world.txt.
        setup.setFileName("route.txt");
        ASSERT_EQ(evaluateRouteFile(world, setup), RouteResult::Measured);
        const std::string plainRoute = services.takeInformation();
        for (const auto& encode : encodings) {
            // Shows in a failure which encoded text was being read, since the loops run nine
            // combinations in one test.
            SCOPED_TRACE(encode(f.world));
            // The import goes into the same world again, so this also requires that reading a file
            // twice gives the same state.
            ASSERT_EQ(import(encode(f.world), f.flags), ImportResult::Imported)
                << services.information();
            EXPECT_EQ(test::describeWorld(world) + services.takeInformation(), plainWorld);
            dir.write("route.txt", encode(f.route));
            setup.setFileName("route.txt");
            EXPECT_EQ(evaluateRouteFile(world, setup), RouteResult::Measured);
            EXPECT_EQ(services.takeInformation(), plainRoute);
        }
    }
}

// A route file, the flags of its world, and the full line expected. A message that starts with a
// route length stands for success, any other for a rejection.
struct RouteCase {
    const char* why;
    uint32_t flags;
    const char* route;
    const char* message;
};

void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.why;
}

class RouteFile : public ImportTest, public testing::WithParamInterface<RouteCase> {};

TEST_P(RouteFile, MeasuresOrExplainsAndChangesNothing) {
    const uint32_t flags = GetParam().flags;
    // The world file has to fit the flags: under GRMATRIX a city line has three values and the
    // matrix follows.
    if ((flags & G) != 0) {
        ASSERT_EQ(import(matrixCities + exampleMatrix, flags), ImportResult::Imported);
    } else {
        ASSERT_EQ(import(exampleCities, flags), ImportResult::Imported);
    }
    // Called only to drop the report of the import, so that the check below sees the route's
    // message alone.
    services.takeInformation();
    const std::string before = test::describeWorld(world);
    dir.write("route.txt", GetParam().route);
    setup.setFileName("route.txt");
    const std::string message = GetParam().message;
    // The expected result is derived from the message, so a case cannot state a length and a
    // rejection at once.
    EXPECT_EQ(evaluateRouteFile(world, setup), message.starts_with("Route Length: ")
                                                   ? RouteResult::Measured
                                                   : RouteResult::Rejected);
    EXPECT_EQ(services.takeInformation(), message + "\n");
    EXPECT_EQ(test::describeWorld(world), before);
}

// City numbers in a route file run from 1, and so do the positions in these messages, unlike in
// those of the import. The order 3, 1, 2 gives about 531.507 + 500 = 1031.507. With the table, 1,
// 2, 3 gives 7 + 11 = 18, and the way back adds 9 to make 27.
const RouteCase routeCases[] = {
    {"the file order gives the import's length", R, "1\n2\n3\n", "Route Length: 1530.776406"},
    {"RET2DEP closes the route", R | flag::RET2DEP, "1\n2\n3\n", "Route Length: 2062.283697"},
    {"another order", R, "3\n1\n2\n", "Route Length: 1031.507291"},
    // d(0, 1) + d(1, 2), then d(2, 0) back.
    {"GRMATRIX looks lengths up in the table", R | G, "1\n2\n3\n", "Route Length: 18.000000"},
    {"GRMATRIX with RET2DEP", R | G | flag::RET2DEP, "1\n2\n3\n", "Route Length: 27.000000"},
    {"a city number of 0", R, "0\n2\n3\n",
     "route.txt, line 1: expected the number of city 1 of the route (1 to 3)"},
    {"a city number above Cities", R, "1\n4\n3\n",
     "route.txt, line 2: expected the number of city 2 of the route (1 to 3)"},
    {"a line that is not a number", R, "1\nx\n3\n",
     "route.txt, line 2: expected the number of city 2 of the route (1 to 3)"},
    {"a route that ends early", R, "1\n2\n",
     "route.txt, line 3: expected the number of city 3 of the route (1 to 3), but the file ends"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RouteFile, testing::ValuesIn(routeCases));

// The steps build on one another: first no world, then a world that lacks its table, then a
// missing file, and last a file that is too long.
TEST_F(ImportTest, RouteNeedsAWorldAndATableUnderGrmatrix) {
    dir.write("route.txt", "1\n2\n3\n");
    setup.setFileName("route.txt");
    EXPECT_EQ(evaluateRouteFile(world, setup), RouteResult::Rejected);
    EXPECT_EQ(services.takeInformation(), "route.txt: there is no world to measure the route in\n");

    ASSERT_EQ(import(exampleCities, R), ImportResult::Imported);
    services.takeInformation();
    // Sets the flag after the import, which is how the world comes to ask for a table that was
    // never read.
    world.setFlags(G); // the table of a GRMATRIX world is missing
    setup.setFileName("route.txt");
    EXPECT_EQ(evaluateRouteFile(world, setup), RouteResult::Rejected);
    EXPECT_EQ(services.takeInformation(),
              "route.txt: the world has no distance table to measure the route with\n");

    // The table is still missing at this point, yet the result is NotOpened: a file that can't be
    // opened is reported ahead of the state of the world.
    setup.setFileName("missing.txt");
    EXPECT_EQ(evaluateRouteFile(world, setup), RouteResult::NotOpened);
    EXPECT_EQ(services.information(), "");

    // Without the flag the world can measure routes again, which leaves the length of the file as
    // the only reason to refuse it.
    world.clearFlags(G);
    setup.setFileName("/dev/zero");
    EXPECT_EQ(evaluateRouteFile(world, setup), RouteResult::Rejected);
    EXPECT_EQ(services.takeInformation(),
              "/dev/zero: expected at most 4 MiB, but the file is longer\n");
}

} // namespace
} // namespace halvane
