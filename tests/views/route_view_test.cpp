#include "engine/statistics.h"
#include "support/recording_canvas.h"
#include "support/recording_services.h"
#include "views/route_view.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>

namespace halvane {
namespace {

using test::RecordingCanvas;

// Three cities on a 100 x 100 world, drawn 200 x 100: x scales by 2, y by 1.
// The route visits the depot and city 2; city 1's pack rides along unrouted.
class RouteViewTest : public testing::Test {
protected:
    RouteViewTest() : world(services), statistics(display) {
        world.worldSize = 100.0;
        world.cities[0].x = 0;
        world.cities[0].y = 0;
        world.cities[1].x = 50;
        world.cities[1].y = 25;
        world.cities[2].x = 100;
        world.cities[2].y = 100;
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
        statistics.bestFitness = 345;
    }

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
    EXPECT_EQ(paint().only("line"), (std::vector<std::string>{"line 4,4 204,104"}));
}

TEST_F(RouteViewTest, PositionsTruncateTowardZero) {
    // A fresh window of 150 x 150 draws 142 x 142 on the 1000-wide random world.
    world.worldSize = 1000.0;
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
    world.setFlags(flag::GRMATRIX);
    world.setCitiesInUse(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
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
    statistics.bestFitness = std::numeric_limits<int32_t>::max();
    world.setFlags(flag::RET2DEP);
    EXPECT_EQ(paint().drawn, (std::vector<std::string>{"clear Meadow"}));
}

TEST_F(RouteViewTest, AnEmptyRouteDrawsNoClosingLine) {
    world.setFlags(flag::RET2DEP);
    view.cityCount = 0;
    const RecordingCanvas canvas = paint();
    EXPECT_TRUE(canvas.only("line").empty());
    EXPECT_EQ(canvas.drawn.back(), "title R:2 L:345 C:0 P:3");
}

} // namespace
} // namespace halvane
