/*
 * These tests step a truck view through its load, either unloading stop by stop or loading pack by
 * pack. The fixture copies one routed and packed tour into the view, which gives each box the stop
 * of its city. A test then sets playback to a direction and a position and reads back the state of
 * each box, the caption and the painted picture. Position 0 of the unloading is the whole load,
 * the state before the first stop.
 */
#include "engine/statistics.h"
#include "support/loaded_box.h"
#include "support/plan_world.h"
#include "support/recording_canvas.h"
#include "views/truck_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvane {
namespace {

using test::box;
using test::colourName;
using test::RecordingCanvas;
using Play = TruckView::BoxPlay;

// The route 0, 2, 1, 3 (stops 1, 2, 3 for cities 2, 1, 3) with the depot's
// pack and one box for each city, loaded last stop first.
class TruckViewPlaybackTest : public testing::Test {
protected:
    TruckViewPlaybackTest() : statistics(display) {
        plans.make(flag::ROUTING | flag::PACKING, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 1,
                   {300, 100, 100});
        Tour tour = plans.tour({0, 1, 2, 3}, {0, 2, 1, 3});
        const std::vector<Placement> boxes{
            box({0, 0, 0}, {0, 0, 0}, 0), box({0, 0, 0}, {50, 50, 50}, 3),
            box({50, 0, 0}, {50, 50, 50}, 1), box({100, 0, 0}, {50, 50, 50}, 2)};
        // The count is also the index of the next box written in the loop below, so it starts at
        // zero, and roomForLoads makes the places before they are filled.
        tour.loadedCount = 0;
        tour.roomForLoads(static_cast<int>(boxes.size()));
        for (const Placement& p : boxes) {
            tour.loaded[static_cast<std::size_t>(tour.loadedCount++)] = p;
        }
        view.window.resize(200, 200);
        view.truckNumber = 1;
        view.copyTour(tour);
        // Any value but the largest int32_t counts as a best plan; without one, paint would draw
        // no boxes.
        statistics.bestFitness = 1;
    }

    // The results stand in loading order: the depot's pack, then the boxes of cities 3, 1 and 2.
    std::vector<Play> plays() const {
        std::vector<Play> all;
        for (int k = 0; k < view.loadedCount; ++k) {
            all.push_back(view.playOf(k));
        }
        return all;
    }

    test::PlanWorld plans;
    NullDisplay display;
    Statistics statistics;
    TruckView view;
};

TEST_F(TruckViewPlaybackTest, UnloadingTakesEachStopsPacksAndKeepsTheLaterOnesAndTheDepots) {
    ASSERT_EQ(view.lastStop, 3);
    EXPECT_EQ(view.playbackLength(), 3);
    struct Case {
        int position;
        std::vector<Play> plays; // depot's pack, city 3, city 1, city 2
        std::string text;
    };
    const Case cases[] = {
        {0, {Play::Kept, Play::Kept, Play::Kept, Play::Kept}, "The whole load: 4 packs"},
        {1,
         {Play::Kept, Play::Kept, Play::Kept, Play::Moving},
         "Stop 1 of 3: 1 pack leaves, 3 stay aboard"},
        {2,
         {Play::Kept, Play::Kept, Play::Moving, Play::Gone},
         "Stop 2 of 3: 1 pack leaves, 2 stay aboard"},
        {3,
         {Play::Kept, Play::Moving, Play::Gone, Play::Gone},
         "Stop 3 of 3: 1 pack leaves, 1 stay aboard"},
        // a position beyond the last stop shows the last one
        {9,
         {Play::Kept, Play::Moving, Play::Gone, Play::Gone},
         "Stop 3 of 3: 1 pack leaves, 1 stay aboard"},
    };
    for (const Case& c : cases) {
        view.playback = {false, c.position};
        EXPECT_EQ(plays(), c.plays) << c.position;
        EXPECT_EQ(view.playbackText(), c.text);
    }
}

TEST_F(TruckViewPlaybackTest, LoadingPutsInOnePackAStepAndHidesTheRest) {
    // Loading counts packs, not stops, so the depot's pack makes it four steps against three for
    // unloading. At step 3 the box at index 2 moves, indexes 0 and 1 are in, and index 3 is yet to
    // come. City 1 is second after the depot on the route, hence stop 2.
    view.playback = {true, 3};
    EXPECT_EQ(view.playbackLength(), 4);
    EXPECT_EQ(plays(), (std::vector<Play>{Play::Kept, Play::Kept, Play::Moving, Play::Gone}));
    EXPECT_EQ(view.playbackText(), "Loading step 3 of 4: pack 1 for stop 2 goes in, 2 before it");
    // The depot's pack belongs to no stop, so the caption leaves the stop out.
    view.playback = {true, 1};
    EXPECT_EQ(view.playbackText(), "Loading step 1 of 4: pack 0 goes in, 0 before it");
}

// Gone boxes are not drawn; the moving one is filled in its own colour.
TEST_F(TruckViewPlaybackTest, ThePictureLeavesOutWhatIsGoneAndColoursWhatMoves) {
    const auto paint = [this] {
        RecordingCanvas canvas;
        view.paint(canvas, plans.world, statistics);
        return canvas;
    };
    // Counted before playback is set, so that all four boxes are in it: 4 x 3 faces = 12 polygons.
    // At position 2 the depot's pack and city 3's box stay gray, which leaves 6.
    const std::size_t whole = paint().only("polygon").size();
    view.playback = {false, 2};
    const RecordingCanvas canvas = paint();
    EXPECT_EQ(canvas.only("polygon").size(), whole - 6) << "two of four boxes in gray, less";
    const std::string moving = colourName(TruckView::movingColour);
    const auto fills = canvas.only("fill");
    ASSERT_EQ(fills.size(), 3u) << "the leaving box's three faces";
    EXPECT_NE(fills[0].find(moving), std::string::npos);
}

} // namespace
} // namespace halvane
