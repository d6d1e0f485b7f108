#include "support/loaded_box.h"
#include "support/plan_world.h"
#include "views/truck_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvane {
namespace {

using test::box;

// Five cities that route and pack into a 100 x 100 x 100 truck.
class TruckTableTest : public testing::Test {
protected:
    TruckTableTest() {
        plans.make(flag::ROUTING | flag::PACKING, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}});
    }

    // A tour of the route with the packs of its cities assigned and the boxes loaded.
    Tour loadedTour(std::initializer_list<int16_t> route, const std::vector<Placement>& boxes) {
        Tour tour = plans.tour(route, route);
        tour.length = 4321;
        tour.roomForLoads(static_cast<int>(boxes.size()));
        tour.loadedCount = 0;
        tour.volSum = 0;
        for (const Placement& p : boxes) {
            tour.loaded[static_cast<std::size_t>(tour.loadedCount++)] = p;
            tour.volSum += volume(p.size);
        }
        return tour;
    }

    test::PlanWorld plans;
};

TEST_F(TruckTableTest, ARowCountsStopsLengthVolumeAndThePacksLeftBehind) {
    // Three cities and the depot on the route; of their four packs two are loaded.
    const Tour tour = loadedTour(
        {0, 2, 1, 3}, {box({0, 0, 0}, {50, 50, 40}, 2), box({50, 0, 0}, {50, 50, 10}, 1)});
    TruckRow row = truckRowOf(plans.world, 6, tour);
    EXPECT_EQ(row.truck, 7);
    EXPECT_EQ(row.stops, 3) << "the depot is no stop";
    EXPECT_DOUBLE_EQ(row.length, 4321.0);
    ASSERT_TRUE(row.volumePercent);
    EXPECT_DOUBLE_EQ(*row.volumePercent, 12.5);
    EXPECT_FALSE(row.massPercent) << "the world counts no masses";
    EXPECT_EQ(row.packsLeft, 2);
    EXPECT_EQ(row.ruleBreaks, 0) << "no loading rule is set";

    // A file's finer unit is divided out; masses count against the capacity.
    plans.world.distanceUnit = 10000;
    plans.world.massCapacity = 400;
    Tour heavy = tour;
    heavy.massSum = 100;
    row = truckRowOf(plans.world, 0, heavy);
    EXPECT_DOUBLE_EQ(row.length, 0.4321);
    ASSERT_TRUE(row.massPercent);
    EXPECT_DOUBLE_EQ(*row.massPercent, 25.0);

    // Without routing there are no stops and no length; without packing no
    // volume, and without masses too nothing is left.
    plans.world.setFlagWord(flag::PACKING);
    EXPECT_EQ(truckRowOf(plans.world, 0, tour).stops, 0);
    plans.world.setFlagWord(flag::ROUTING);
    EXPECT_FALSE(truckRowOf(plans.world, 0, tour).volumePercent);
    EXPECT_EQ(truckRowOf(plans.world, 0, tour).packsLeft, 2) << "left for their mass";
    plans.world.massCapacity = 0;
    EXPECT_EQ(truckRowOf(plans.world, 0, tour).packsLeft, 0);
}

// Each loaded pack is tested against those loaded before it: a later pack may
// rest on an earlier one, never the other way round.
TEST_F(TruckTableTest, RuleBreaksCountThePacksThatBreakASetRuleInLoadingOrder) {
    plans.world.setFlags(flag::SUPPORT);
    plans.world.setSupportShare(100);
    const Placement floor = box({0, 0, 0}, {50, 50, 50}, 1);
    const Placement onTop = box({0, 0, 50}, {50, 50, 50}, 2);
    const Placement floating = box({50, 0, 50}, {50, 50, 50}, 3);
    struct Case {
        std::vector<Placement> loaded;
        int breaks;
    };
    for (const Case& c : {Case{{floor, onTop}, 0}, Case{{onTop, floor}, 1},
                          Case{{floor, onTop, floating}, 1}, Case{{floating, onTop}, 2}}) {
        EXPECT_EQ(truckRowOf(plans.world, 0, loadedTour({0, 1, 2, 3}, c.loaded)).ruleBreaks,
                  c.breaks)
            << c.loaded.size() << " packs";
    }
    plans.world.clearFlags(flag::SUPPORT);
    EXPECT_EQ(truckRowOf(plans.world, 0, loadedTour({0, 1, 2}, {onTop, floor})).ruleBreaks, 0);
}

TEST_F(TruckTableTest, CellsInWordsAndUnitsAndRowsThatGoWithTheWorld) {
    TruckTable table;
    table.keepTrucks(3);
    table.copyTour(plans.world, 1, loadedTour({0, 1, 2}, {box({0, 0, 0}, {100, 100, 33}, 1)}));
    ASSERT_EQ(table.rows().size(), 3u);
    EXPECT_EQ(table.rows()[0].truck, 1) << "a truck without a tour yet has its number";
    EXPECT_EQ(table.cell(1, TruckTable::Truck), "2");
    EXPECT_EQ(table.cell(1, TruckTable::Length), "4321");
    EXPECT_EQ(table.cell(1, TruckTable::Volume), "33.0");
    EXPECT_EQ(table.cell(1, TruckTable::Mass), "") << "no masses";
    plans.world.setFlagWord(flag::PACKING);
    table.copyTour(plans.world, 2, loadedTour({0, 1}, {}));
    EXPECT_EQ(table.cell(2, TruckTable::Stops), "") << "no routes";
    EXPECT_EQ(table.cell(2, TruckTable::Length), "");
    EXPECT_EQ(table.cell(2, TruckTable::Volume), "0.0");
    EXPECT_DOUBLE_EQ(table.value(1, TruckTable::Volume), 33.0);
    EXPECT_STREQ(TruckTable::heading(TruckTable::Volume), "Volume loaded (%)");

    // A truck beyond the table grows it; a new world with fewer trucks drops the rest.
    table.copyTour(plans.world, 4, loadedTour({0, 3}, {}));
    EXPECT_EQ(table.rows().size(), 5u);
    table.keepTrucks(2);
    ASSERT_EQ(table.rows().size(), 2u);
    EXPECT_EQ(table.rows()[1].stops, 2) << "the rows of genesis stay";
}

} // namespace
} // namespace halvane
