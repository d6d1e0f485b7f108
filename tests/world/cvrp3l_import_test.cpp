/*
 * Compares the import of one small 3L-CVRP text value by value with the world it should give, then
 * makes small edits to that text and expects each to be refused with an exact message. The import
 * helper writes the flag word before it parses, so the flags of a case are in force during its
 * import. Each rejection starts from a good import, because a world left alone can be told from a
 * cleared one only when it holds something. The last test sends a bad text through a real file and
 * a batch run to the exit status.
 */
#include "support/batch_call.h"
#include "support/cvrp3l_text.h"
#include "support/recording_services.h"
#include "support/temp_dir.h"
#include "support/world_text.h"
#include "world/import.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace halvane {
namespace {

constexpr uint32_t R = flag::ROUTING;
constexpr uint32_t P = flag::PACKING;
constexpr uint32_t RET = flag::RET2DEP;

using test::tiny3l;

// The tiny file with its first occurrence of `from` replaced by `to`.
std::string edited(const std::string& from, const std::string& to) {
    std::string text = tiny3l;
    const std::size_t at = text.find(from);
    // The searched text must occur in tiny3l. A missing one is printed here, but EXPECT does not
    // end the function, and replace then throws std::out_of_range because npos lies past the end.
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

class Cvrp3lImportTest : public testing::Test {
protected:
    // Declared before world, since members are built in this order and World is handed a reference
    // to it.
    test::RecordingServices services;
    World world{services};

    ImportResult import(const std::string& text, uint32_t flags = R | P | RET) {
        world.setFlagWord(flags);
        return importWorldText(world, text, "tiny.txt");
    }
};

// Distances and masses are kept as whole numbers of small units: a capacity of 20.50 with massUnit
// 100 is 2050, and a distance of 5 with distanceUnit 10000 is 50000.
TEST_F(Cvrp3lImportTest, TheFileBecomesCitiesFleetCargoSpaceAndAPackTable) {
    ASSERT_EQ(import(tiny3l), ImportResult::Imported) << services.information();
    EXPECT_EQ(world.getCities(), 4);
    EXPECT_EQ(world.fleet, 2);
    EXPECT_EQ(world.massCapacity, 2050);
    EXPECT_EQ(world.getTruckSize(), (Triple{10, 5, 6}));
    EXPECT_EQ(world.distanceUnit, 10000);
    EXPECT_EQ(world.massUnit, 100);
    EXPECT_TRUE(world.testFlags(flag::GRMATRIX));

    // Real distances in 10^-4, rounded: 5, 1.41421, 3.90512, 3.60555, 1.11803, 2.5.
    const std::vector<int32_t> upper = {50000, 14142, 39051, 36056, 11180, 25000};
    std::vector<int32_t> got;
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            // Both directions are read, while only the upper half is collected, in the order
            // (0,1), (0,2), (0,3), (1,2), (1,3), (2,3) that the expected list uses.
            EXPECT_EQ(world.distance(i, j), world.distance(j, i));
            got.push_back(world.distance(i, j));
        }
    }
    EXPECT_EQ(got, upper);

    const PackTable& t = world.items;
    EXPECT_EQ(t.typeNames, (std::vector<std::string>{"Bx1", "Bx2", "Bx3", "Bx4"}));
    // The packs of city c are those from firstOf[c] up to, but not including, firstOf[c + 1]. The
    // depot has 0 to 0 and so none, city 1 has packs 0 and 1, and the fifth entry closes the range
    // of city 3.
    EXPECT_EQ(t.firstOf, (std::vector<int32_t>{0, 0, 2, 3, 5}));
    EXPECT_EQ(t.city, (std::vector<int16_t>{1, 1, 2, 3, 3}));
    // Customer 3 demands Bx4 twice, which gives two packs of their own, 3 and 4, with the same
    // type and mass.
    EXPECT_EQ(t.type, (std::vector<int16_t>{0, 1, 2, 3, 3}));
    EXPECT_EQ(t.mass, (std::vector<int32_t>{767, 1050, 100, 33, 33}));
    EXPECT_EQ(t.fragile, (std::vector<uint8_t>{1, 0, 0, 1, 1}));
    const std::vector<Triple> sizes = {{4, 5, 6}, {2, 3, 1}, {5, 10, 2}, {1, 1, 1}, {1, 1, 1}};
    // A customer's packs share twice the sum of the depot distances, rounded up.
    const std::vector<int32_t> penalties = {103193, 103193, 206386, 103193, 103193};
    // The depot distances add up to 50000 + 14142 + 39051 = 103193, twice that is 206386.
    // Customers 1 and 3 split it over two packs, 103193 each, while the single pack of customer 2
    // carries it whole.
    for (int16_t i = 0; i < 5; ++i) {
        EXPECT_EQ(t.packs[i].id, i);
        EXPECT_EQ(t.packs[i].size, sizes[i]) << i;
        EXPECT_EQ(t.packs[i].penalty, penalties[i]) << i;
        EXPECT_EQ(world.cityOf(i), t.city[i]);
    }
    EXPECT_TRUE(world.packsOf(0).empty());
    EXPECT_EQ(world.packsOf(3).size(), 2u);
    // The length is that of 0 1 2 3 0: 50000 + 36056 + 25000 + 39051 = 150107 units, or 15.0107.
    // The mass is 767 + 1050 + 100 + 33 + 33 = 1983, shown as 19.83.
    EXPECT_EQ(services.takeInformation(), "Importing 4 Cities\nRoute Length: 15.010700\n"
                                          "Capacity: 20.50 Mass: 19.83 Fleet: 2\n"
                                          "Items: 5 of 4 types\n");

    // Without PACKING the customers and masses still come (the capacitated variant).
    ASSERT_EQ(import(tiny3l, R | RET), ImportResult::Imported);
    EXPECT_EQ(world.items.packs.size(), 5u);
    EXPECT_EQ(world.massCapacity, 2050);
}

struct BadFile {
    const char* name;
    std::string text;
    std::string message; // after "tiny.txt, line "
    // The same flags as for the good import, so a case names its own only when the flags are the
    // reason for the refusal.
    uint32_t flags = R | P | RET;
};

// GoogleTest finds this overload by argument lookup and prints the case name instead of the whole
// file text.
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.name;
}

class Cvrp3lRejects : public Cvrp3lImportTest, public testing::WithParamInterface<BadFile> {};

TEST_P(Cvrp3lRejects, ABadFileNamingItsLineAndTheWorldStaysAsItWas) {
    const BadFile& c = GetParam();
    ASSERT_EQ(import(tiny3l), ImportResult::Imported);
    // Empties the record of the good import, so the text taken after the second import is the
    // failure alone.
    services.takeInformation();
    const std::string before = test::describeWorld(world);
    // A copy, because a reference would compare the table with itself after the second import.
    const PackTable items = world.items;
    EXPECT_EQ(import(c.text, c.flags), ImportResult::Rejected);
    EXPECT_EQ(services.takeInformation(), "tiny.txt, line " + c.message + "\n");
    EXPECT_EQ(test::describeWorld(world), before);
    EXPECT_EQ(world.items.packs, items.packs);
    EXPECT_EQ(world.massCapacity, 2050);
}

// Line numbers count in the edited text. A turn swaps the two floor sides only: 6 x 6 x 6 is wider
// than the 5 of the cargo space both ways, and 4 x 5 x 7 is higher than its 6, but Bx3 with 5 x 10
// x 2 passes as 10 x 5. Replacing 10.50 by 13 makes customer 1 weigh 7.67 + 13 = 20.67, found only
// at the demands, whereas 21 exceeds 20.50 alone and is refused at the item.
INSTANTIATE_TEST_SUITE_P(
    Files, Cvrp3lRejects,
    testing::Values(
        BadFile{"RoutingClear", tiny3l,
                "1: a 3L-CVRP file holds customers; set ROUTING to import it", P | RET},
        BadFile{"MissingItems", tiny3l.substr(0, tiny3l.find("ITEMS")),
                "24: expected the ITEMS section, but the file ends"},
        BadFile{"MissingDemands", tiny3l.substr(0, tiny3l.find("DEMANDS")),
                "31: expected the DEMANDS PER CUSTOMER section, but the file ends"},
        BadFile{"MissingHeaderKey", edited("Number_of_Vehicles\t2\n", ""),
                "8: the header ends without Number_of_Vehicles"},
        BadFile{"MissingCargoSide", edited("CargoSpace_Width\t5\n", ""),
                "18: the VEHICLE section ends without CargoSpace_Width"},
        BadFile{"UnknownType", edited("Bx4 2", "Bx9 2"),
                "37: customer 3 demands the unknown item type Bx9"},
        BadFile{
            "TooLargeInEveryUprightTurn", edited("4\t5\t6", "6\t6\t6"),
            "28: item type Bx1 (6 x 6 x 6) does not fit the cargo space upright in either turn"},
        BadFile{
            "TooTall", edited("4\t5\t6", "4\t5\t7"),
            "28: item type Bx1 (4 x 5 x 7) does not fit the cargo space upright in either turn"},
        BadFile{"TooManyCustomers", edited("Customers\t3", "Customers\t4096"),
                "2: expected Number_of_Customers as a whole number from 1 to 4095, found '4096'"},
        BadFile{"CustomerAboveCapacity", edited("10.50", "13"),
                "36: the items of customer 1 weigh 20.67, more than the Mass_Capacity 20.50"},
        BadFile{"ItemAboveCapacity", edited("10.50", "21"),
                "29: expected the mass of item type Bx2 as a number from 0 to 20.50, found '21'"},
        BadFile{"DemandDisagrees", edited("2.5\t3\t2", "2.5\t3\t3"),
                "37: customer 3 demands 3 items in CUSTOMERS, 2 here"},
        BadFile{"ItemCountDisagrees", edited("Items\t\t5", "Items\t\t6"),
                "37: the customers demand 5 items, Number_of_Items says 6"},
        BadFile{"CustomerTwice", edited("3\tBx4 2", "2\tBx4 2"), "37: customer 2 appears twice"},
        BadFile{"DepotDemands", edited("0\t0\t0\t0\t0", "0\t0\t0\t1\t0"),
                "21: the depot, customer 0, demands 1 items; a depot demands none"},
        BadFile{"FragilityNotABit", edited("7.67\t1", "7.67\t2"),
                "28: expected the fragility of item type Bx1 as 0 or 1, found '2'"},
        BadFile{"OtherDistances", edited("descartes", "manhattan"),
                "7: Dist_type manhattan is not supported; descartes (Euclidean) is"},
        BadFile{"TimeWindows", edited("TimeWindows\t\t0", "TimeWindows\t\t1"),
                "6: time windows are not supported (TimeWindows 1)"},
        BadFile{"TrailingText", tiny3l + "\n4\tBx1 1\n",
                "38: unexpected '4 Bx1 1' after the demands of every customer"}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST(Cvrp3lBatchTest, ABadFileStopsTheRunWithExitTwo) {
    test::TempDir dir;
    const std::string file = dir.write("bad.txt", edited("Bx4 2", "Bx9 2"));
    const test::Outcome run =
        test::batch({"--set", "ROUTING=1", "--import", file, "--generations", "1"});
    EXPECT_EQ(run.status, 2);
    // Only a part of the output is searched for, so a directory in front of the file name does not
    // matter.
    EXPECT_NE(run.out.find("bad.txt, line 37: customer 3 demands the unknown item type Bx9"),
              std::string::npos)
        << run.out;
}

} // namespace
} // namespace halvane
