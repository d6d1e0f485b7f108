/*
 * These tests pin down how a truck view projects boxes, in which order it draws them and which
 * figures its title shows. The fixture fills the view's fields directly instead of copying a tour,
 * so extent, volume and penalty are whatever a test sets. Drawing goes to a recording canvas,
 * whose text lines are compared with expected ones or with those of a single box drawn by itself.
 * Positions in the truck decide the drawing order, and paint follows it between clearing the
 * window and setting the title.
 */
#include "engine/statistics.h"
#include "support/loaded_box.h"
#include "support/recording_canvas.h"
#include "support/recording_services.h"
#include "views/truck_view.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace halvane {
namespace {

using test::box;
using test::RecordingCanvas;

// A 200 x 200 truck view of the default truck (500, 300, 300).
class TruckViewTest : public testing::Test {
protected:
    // The size is set twice because it is used twice: the projection scales by the view's truck,
    // while the title measures volumes against the world's truck. A test that changes one of them
    // must consider the other.
    TruckViewTest() : world(services), statistics(display) {
        world.setTruckSize({500, 300, 300});
        view.truck = {500, 300, 300};
        view.window.resize(200, 200);
        view.truckNumber = 1;
        statistics.bestFitness = 100;
    }

    // Replaces the boxes but leaves extent and volSum alone; a test of the title sets those
    // itself.
    void load(const std::vector<Placement>& boxes) {
        view.loadedCount = 0;
        for (const Placement& p : boxes) {
            view.loaded[view.loadedCount++] = p;
        }
    }

    std::vector<std::string> drawBox(const Placement& p) const {
        RecordingCanvas canvas;
        view.drawBox(canvas, p);
        return canvas.drawn;
    }

    test::RecordingServices services;
    World world;
    NullDisplay display;
    Statistics statistics;
    TruckView view;
};

// The corner 56,87 is in all three polygons: it is the box corner where the visible faces meet.
// For the origin, 2.5 x 200 = 500, a tenth of that is 50, and 100 - 50 gives x 50.
TEST_F(TruckViewTest, ProjectsTheThreeVisibleFacesTopThenYThenX) {
    EXPECT_EQ(drawBox(box({0, 0, 0}, {100, 100, 100})),
              (std::vector<std::string>{
                  "polygon 56,87 71,80 50,76 34,82 White",
                  "polygon 35,107 56,112 56,87 34,82 LightGray",
                  "polygon 56,112 71,105 71,80 56,87 Gray",
              }));
    // The truck's origin lands a tenth of 2.5 x the width left of the centre.
    EXPECT_EQ(drawBox(box({0, 0, 0}, {0, 0, 0}))[0], "polygon 50,100 50,100 50,100 50,100 White");
}

TEST_F(TruckViewTest, SmallTrucksAreEnlargedByAnIntegerFactor) {
    // The largest side 45 gives the factor 10: a unit box at x 2 looks like a
    // box of 10 at x 20 in the default truck, whose factor is 1.
    const std::vector<std::string> large = drawBox(box({20, 0, 10}, {10, 10, 10}));
    // The truck changes only after the large box has been drawn at factor 1. From here 1 x 10 = 10
    // and 2 x 10 = 20, so both boxes must give the same polygons.
    view.truck = {45, 10, 10};
    EXPECT_EQ(drawBox(box({2, 0, 1}, {1, 1, 1})), large);
}

// With no side to take a factor from, the view falls back to 1. The default truck has that factor
// too, so the same box must look the same.
TEST_F(TruckViewTest, ATruckWithoutSizeDrawsAtFactorOne) {
    const std::vector<std::string> unscaled = drawBox(box({20, 0, 10}, {10, 10, 10}));
    view.truck = {0, 0, 0};
    EXPECT_EQ(drawBox(box({20, 0, 10}, {10, 10, 10})), unscaled);
}

// The order holds indexes into the loaded boxes, farthest first, since a later box is painted over
// an earlier one. In the column case the box at index 2 stands on the floor and so comes first.
TEST_F(TruckViewTest, DrawingOrderPutsCoveredBoxesFirst) {
    struct Case {
        const char* why;
        std::vector<Placement> boxes;
        std::vector<int> order;
    };
    const Case cases[] = {
        {"a box wholly beyond the first on x stays behind it",
         {box({0, 0, 0}, {10, 10, 10}), box({10, 0, 0}, {10, 10, 10})},
         {0, 1}},
        {"the first box lies beyond the second on z: the second is drawn first",
         {box({0, 0, 10}, {10, 10, 10}), box({0, 0, 0}, {10, 10, 10})},
         {1, 0}},
        {"three boxes in a column are sorted bottom up",
         {box({0, 0, 20}, {10, 10, 10}), box({0, 0, 10}, {10, 10, 10}),
          box({0, 0, 0}, {10, 10, 10})},
         {2, 1, 0}},
        {"a single box", {box({0, 0, 0}, {10, 10, 10})}, {0}},
    };
    for (const Case& c : cases) {
        load(c.boxes);
        EXPECT_EQ(view.drawingOrder(), c.order) << c.why;
    }
}

TEST_F(TruckViewTest, BoxesBlockingEachOtherStillGetAnOrder) {
    // Overlapping boxes each must come before the other: the exchanges are bounded.
    load(
        {box({0, 0, 0}, {10, 10, 10}), box({5, 5, 5}, {10, 10, 10}), box({2, 2, 2}, {10, 10, 10})});
    // Sorting drops the order itself, which is arbitrary here, and leaves the check that each
    // index appears exactly once.
    std::vector<int> order = view.drawingOrder();
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST_F(TruckViewTest, PaintDrawsInOrderThenSetsTheTitle) {
    // Two boxes of 100 x 100 x 100 side by side on x: extent 200 x 100 x 100.
    load({box({100, 0, 0}, {100, 100, 100}), box({0, 0, 0}, {100, 100, 100})});
    // Vi is volSum over the extent's volume, 2,000,000 / 2,000,000 = 100%. Vie is the extent's
    // volume over the truck's, 2,000,000 / 45,000,000 = 4.44%.
    view.extent = {200, 100, 100};
    view.volSum = 2'000'000;
    view.penalty = 0;
    RecordingCanvas canvas;
    view.paint(canvas, world, statistics);
    // One clear, two boxes of three faces and one title make eight. The box loaded second starts
    // at x 0, farther from the viewer, so its faces come first.
    ASSERT_EQ(canvas.drawn.size(), 8u);
    EXPECT_EQ(canvas.drawn[0], "clear DarkGray");
    EXPECT_EQ(std::vector<std::string>(canvas.drawn.begin() + 1, canvas.drawn.begin() + 4),
              drawBox(view.loaded[1]));
    // Ve = Vi x Vie / 100: 4.44 = 100 x 4.44 / 100.
    EXPECT_EQ(canvas.drawn[7], "title T:1 L:2 P:0 Ve:4.44% Vi:100.00% Vie:4.44%");
}

TEST_F(TruckViewTest, EmptyVolumesShowZeroShares) {
    // Only the depot's virtual pack loaded: nothing of size, so no extent.
    load({box({0, 0, 0}, {0, 0, 0})});
    view.penalty = 700;
    EXPECT_EQ(view.title(world), "T:1 L:1 P:700 Ve:0.00% Vi:0.00% Vie:0.00%");
    // A truck without volume gives a zero share rather than a division by zero. The extent of 10 x
    // 10 x 10 = 1000 is still full, so Vi stays at 100%.
    world.setTruckSize({0, 300, 300});
    view.extent = {10, 10, 10};
    view.volSum = 1000;
    EXPECT_EQ(view.title(world), "T:1 L:1 P:700 Ve:0.00% Vi:100.00% Vie:0.00%");
}

TEST_F(TruckViewTest, VolumesBeyondThirtyTwoBitsStayExact) {
    world.setTruckSize({32000, 32000, 32000});
    view.truck = world.getTruckSize();
    view.extent = {32000, 32000, 16000};
    // The first factor is 64 bits wide so that the whole product is: 32000 x 32000 x 8000 is about
    // 8.2 x 10^12, too much for an int. It is half of the extent, which is half of the truck,
    // hence 25% for Ve.
    view.volSum = int64_t{32000} * 32000 * 8000;
    EXPECT_EQ(view.title(world), "T:1 L:0 P:0 Ve:25.00% Vi:50.00% Vie:50.00%");
}

TEST_F(TruckViewTest, BeforeTheFirstBestPlanOnlyClears) {
    load({box({0, 0, 0}, {10, 10, 10})});
    // The largest int32_t means that no best plan exists yet. The loaded box must then stay
    // undrawn, and no title is set either.
    statistics.bestFitness = std::numeric_limits<int32_t>::max();
    RecordingCanvas canvas;
    view.paint(canvas, world, statistics);
    EXPECT_EQ(canvas.drawn, (std::vector<std::string>{"clear DarkGray"}));
}

} // namespace
} // namespace halvane
