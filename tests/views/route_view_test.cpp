/*
 * Checks the picture of a truck's route by painting it on a recording canvas and comparing the
 * recorded lines with coordinates worked out by hand. The fixture fills a small world, a view and
 * the statistics directly, without running the planner; each test changes one of them and paints
 * again. The tests cover scaling, the closing line, zoom, the depot mark, the search for a city
 * under the pointer, and routes shown from a file. Marks come from the packs carried and lines
 * from the route, which is why the two can differ.
 */
#include "engine/statistics.h"
#include "plan/tour.h"
#include "support/recording_canvas.h"
#include "support/recording_services.h"
#include "views/route_view.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace halvane {
namespace {

using test::RecordingCanvas;

// Three cities on a 100 x 100 world, drawn 200 x 100: x scales by 2, y by 1.
// The route visits the depot and city 2; city 1's pack rides along unrouted.
class RouteViewTest : public testing::Test {
protected:
    // The world takes the services and the statistics take the display, so both must be built
    // first; the order of the members below sees to that.
    RouteViewTest() : world(services), statistics(display) {
        world.worldSize = 100.0;
        world.cities[0].x = 0;
        world.cities[0].y = 0;
        world.cities[1].x = 50;
        world.cities[1].y = 25;
        world.cities[2].x = 100;
        world.cities[2].y = 100;
        // The size set here is the drawing size; marks are 8 pixels wide and may reach past it, as
        // at 200,100 to 208,108.
        view.window.resize(200, 100);
        view.truckNumber = 2;
        view.cityCount = 2;
        view.cities[0] = 0;
        view.cities[1] = 2;
        view.length = 345;
        view.packCount = 3;
        for (int16_t k = 0; k < 3; ++k) {
            view.packs[k].id = k;
        }
        // Any value below the int32_t maximum counts as a plan found; at the maximum paint() stops
        // after clearing.
        statistics.bestFitness = 345;
    }

    // Starts with an empty canvas each time, so two recordings can be compared without lines left
    // from the first.
    RecordingCanvas paint() {
        RecordingCanvas canvas;
        view.paint(canvas, world, statistics);
        return canvas;
    }

    test::RecordingServices services;
    World world;
    NullDisplay display;
    Statistics statistics;
    RouteView view;
};

TEST_F(RouteViewTest, DrawsBackgroundMarksLinesAndTitleInThatOrder) {
    world.setFlags(flag::RET2DEP);
    // Marks start at the scaled position and lines run between their centres, 4 pixels further on:
    // city 2 at 200,100 gives the line end 204,104.
    EXPECT_EQ(paint().drawn, (std::vector<std::string>{
                                 "clear Meadow",
                                 "rect 0,0 8,8 Stone",       // the depot's pack is marked too
                                 "rect 100,25 108,33 Stone", // carried but not on the route
                                 "rect 200,100 208,108 Stone",
                                 "line 4,4 204,104",
                                 "line 204,104 4,4", // RET2DEP joins the last city to the first
                                 "title R:2 L:345 C:2 P:3",
                             }));
}

TEST_F(RouteViewTest, WithoutRet2depTheRouteStaysOpen) {
    // The flag is not set here, so two cities give one line and none back to the depot.
    EXPECT_EQ(paint().only("line"), (std::vector<std::string>{"line 4,4 204,104"}));
}

TEST_F(RouteViewTest, PositionsTruncateTowardZero) {
    // A fresh window of 150 x 150 draws 142 x 142 on the 1000-wide random world.
    world.worldSize = 1000.0;
    // 999 x 142 / 1000 = 141.858 and 7 x 142 / 1000 = 0.994. Rounding to nearest would give 142
    // and 1, so these values tell the two apart.
    world.cities[2].x = 999;
    world.cities[2].y = 7;
    view.window.resize(142, 142);
    view.packCount = 3;
    const RecordingCanvas canvas = paint();
    EXPECT_EQ(canvas.only("rect")[2], "rect 141,0 149,8 Stone"); // 141.858 and 0.994
    EXPECT_EQ(canvas.only("line")[0], "line 4,4 145,4");
}

TEST_F(RouteViewTest, LinesNeedAWidthOfFifty) {
    struct Case {
        int width;
        std::size_t lines;
    };
    const Case cases[] = {
        {49, 0}, // a client area below 58 pixels: marks only
        {50, 1}, // the narrowest view with lines
    };
    // The closing line is off, so the one route line is all there is to count; the three marks
    // must stay at either width.
    for (const Case& c : cases) {
        view.window.resize(c.width, 100);
        const RecordingCanvas canvas = paint();
        EXPECT_EQ(canvas.only("line").size(), c.lines) << c.width;
        EXPECT_EQ(canvas.only("rect").size(), 3u) << c.width;
    }
}

// A TSPLIB world keeps its proportions, centred, every mark inside the
// drawing size plus the border; other worlds fill both axes, as above.
TEST_F(RouteViewTest, AWorldWithItsOwnDistancesKeepsItsProportions) {
    // The scale is the smaller of width and height over the range of the coordinates, and the
    // spare room is halved. Wide: 200 / 2000 = 0.1 is below 100 / 700, the height used is 70, and
    // (100 - 70) / 2 = 15 is the top margin. Tall: 100 / 1000 = 0.1, the width used is 10, and the
    // left margin is 95.
    struct Case {
        const char* why;
        std::array<std::array<int16_t, 2>, 3> cities;
        std::vector<std::string> rects;
    };
    const Case cases[] = {
        {"wide: the full width, centred in the height",
         {{{0, 0}, {1000, 350}, {2000, 700}}},
         {"rect 0,15 8,23 Stone", "rect 100,50 108,58 Stone", "rect 200,85 208,93 Stone"}},
        {"tall: the full height, centred in the width",
         {{{0, 0}, {50, 500}, {100, 1000}}},
         {"rect 95,0 103,8 Stone", "rect 100,50 108,58 Stone", "rect 105,100 113,108 Stone"}},
        {"moved: the smallest coordinates at the edge",
         {{{500, 500}, {1500, 500}, {2500, 1100}}},
         {"rect 0,20 8,28 Stone", "rect 100,20 108,28 Stone", "rect 200,80 208,88 Stone"}},
    };
    // This flag marks a world with its own distances and selects the scaling that keeps
    // proportions.
    world.setFlags(flag::GRMATRIX);
    world.setCitiesInUse(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Starts again for each case, so that the maximum below does not carry over from the case
        // before. In the moved case it becomes 2500, yet the scale stays 200 / 2000, from the
        // range.
        world.worldSize = 0.0;
        for (std::size_t i = 0; i < 3; ++i) {
            world.cities[i].x = c.cities[i][0];
            world.cities[i].y = c.cities[i][1];
            world.worldSize =
                std::max({world.worldSize, double(c.cities[i][0]), double(c.cities[i][1])});
        }
        EXPECT_EQ(paint().only("rect"), c.rects);
    }
}

TEST_F(RouteViewTest, BeforeTheFirstBestPlanOnlyClears) {
    // The maximum stands for "no plan yet": even the title is left out, and the closing-line flag
    // must not matter.
    statistics.bestFitness = std::numeric_limits<int32_t>::max();
    world.setFlags(flag::RET2DEP);
    EXPECT_EQ(paint().drawn, (std::vector<std::string>{"clear Meadow"}));
}

TEST_F(RouteViewTest, AnEmptyRouteDrawsNoClosingLine) {
    world.setFlags(flag::RET2DEP);
    // With no cities there is no first or last one to join, although the flag asks for it; the
    // title is still set.
    view.cityCount = 0;
    const RecordingCanvas canvas = paint();
    EXPECT_TRUE(canvas.only("line").empty());
    EXPECT_EQ(canvas.drawn.back(), "title R:2 L:345 C:0 P:3");
}

TEST_F(RouteViewTest, ZoomSpreadsTheCitiesAboutThePointerAndKeepsTheMarksSmall) {
    // The zoom comes first and the shift is added to the result: 100,25 becomes 200,50 and then
    // 210,55. The marks stay 8 x 8.
    view.zoom.zoomAt({0, 0}, 2.0);
    view.zoom.pan(10, 5);
    // City 1 is drawn at (100, 25) in the standard picture.
    EXPECT_EQ(paint().only("rect"),
              (std::vector<std::string>{"rect 10,5 18,13 Stone", "rect 210,55 218,63 Stone",
                                        "rect 410,205 418,213 Stone"}));
    EXPECT_EQ(paint().only("line"), (std::vector<std::string>{"line 14,9 414,209"}));
    const std::vector<std::string> zoomed = paint().drawn;
    view.zoom.reset();
    EXPECT_NE(paint().drawn, zoomed);
    EXPECT_EQ(paint().only("rect")[1], "rect 100,25 108,33 Stone");
}

TEST_F(RouteViewTest, TheDepotMarkIsARedSquareOverTheRoute) {
    EXPECT_TRUE(paint().only("fill").empty()) << "the standard picture has none";
    view.markDepot = true;
    const std::vector<std::string> drawn = paint().drawn;
    ASSERT_GE(drawn.size(), 2u);
    // The square reaches two pixels past the depot's mark at 0,0 to 8,8 on each side. It comes
    // after marks and lines, with just the title behind it, so nothing covers it.
    EXPECT_EQ(drawn[drawn.size() - 2], "fill -2,-2 10,-2 10,10 -2,10 #220.30.30");
    EXPECT_EQ(drawn.back().rfind("title ", 0), 0u);
}

TEST_F(RouteViewTest, ThePointerFindsTheNearestMarkedCity) {
    // The corner is 4 pixels across and 4 down from the centre, about 5.7 away, and still hits; 7
    // pixels to the side misses. An empty optional means no city.
    const struct {
        Point at;
        std::optional<int16_t> city;
    } cases[] = {
        {{104, 29}, 1},  // the centre of city 1's mark
        {{108, 33}, 1},  // its corner, within reach
        {{111, 29}, {}}, // seven pixels off
        {{4, 4}, 0},     // the depot
        {{150, 60}, {}}, // nothing there
    };
    for (const auto& c : cases) {
        EXPECT_EQ(view.cityAt(world, c.at), c.city) << c.at.x << "," << c.at.y;
    }
    view.zoom.zoomAt({0, 0}, 2.0);
    // The mark moves to 200,50 under the zoom and its centre to 204,54, so the search must use the
    // zoomed positions.
    EXPECT_EQ(view.cityAt(world, {204, 54}), 1) << "zoomed, the mark moved";
    EXPECT_EQ(RouteView::describeCity(world, 0), "Depot, city 0 (0, 0)");
    EXPECT_EQ(RouteView::describeCity(world, 1), "City 1 (50, 25)");
}

TEST_F(RouteViewTest, ARouteFileIsDrawnUntilTheNextBestPlan) {
    world.setFlags(flag::RET2DEP);
    const std::vector<std::string> best = paint().drawn;
    // The file's route replaces the plan's: city 1 now lies on the lines, and the title shows the
    // file's length with two decimals and no pack count.
    view.showFile({{0, 1, 2}}, 123.5);
    EXPECT_EQ(paint().drawn, (std::vector<std::string>{
                                 "clear Meadow",
                                 "rect 0,0 8,8 Stone",
                                 "rect 100,25 108,33 Stone",
                                 "rect 200,100 208,108 Stone",
                                 "line 4,4 104,29",
                                 "line 104,29 204,104",
                                 "line 204,104 4,4",
                                 "title R:2 Route file L:123.50 C:3",
                             }));
    EXPECT_EQ(view.cityAt(world, {104, 29}), 1);
    Tour tour(world);
    tour.clear();
    // Even a tour just cleared ends the display of the file.
    view.copyTour(tour);
    EXPECT_FALSE(view.showsFile());
}

} // namespace
} // namespace halvane
