/*
 * Tests the fleet map through the text that a recording canvas keeps of its painting, and through
 * its answers about captions, legend and the city under a point. The fixture places cities in a
 * world, builds tours by hand and copies them into the map, which then paints from its own copies
 * together with the world and the statistics. City 0 is the depot throughout. Trucks count from 0
 * in the code and from 1 in the texts shown, and stops count from 1.
 */
#include "engine/statistics.h"
#include "plan/tour.h"
#include "support/recording_canvas.h"
#include "support/recording_services.h"
#include "views/fleet_map.h"
#include "views/route_colours.h"
#include "views/route_view.h"
#include "world/import.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace halvane {
namespace {

using test::colourName;
using test::RecordingCanvas;
using Visit = FleetMap::Visit;

// A plan of hand-built tours, handed to the map as the best plan's are.
class FleetMapTest : public testing::Test {
protected:
    FleetMapTest() : world(services), statistics(display) {
        world.worldSize = 100.0;
        // Any value below the int32_t maximum will do: the maximum stands for no best plan yet,
        // and the map would then only clear the canvas.
        statistics.bestFitness = 1;
    }

    void placeCities(std::initializer_list<std::array<int16_t, 2>> positions) {
        // The count comes first, so that the entries written below are in use; it includes the
        // depot, which is the first position given.
        world.setCitiesInUse(static_cast<int16_t>(positions.size()));
        std::size_t i = 0;
        for (const auto& [x, y] : positions) {
            world.cities[i].x = x;
            world.cities[i].y = y;
            ++i;
        }
    }

    void copyPlan(const std::vector<std::vector<int16_t>>& routes) {
        std::vector<Tour> plan(routes.size(), Tour(world));
        for (std::size_t t = 0; t < routes.size(); ++t) {
            // Room is made before the copy, because std::copy writes through the iterator and does
            // not grow the target.
            plan[t].roomForCities(static_cast<int>(routes[t].size()));
            std::copy(routes[t].begin(), routes[t].end(), plan[t].cities.begin());
            plan[t].cityCount = static_cast<int16_t>(routes[t].size());
            // Lengths are made up and independent of the positions, which makes totals easy to
            // foresee: three tours give 100 + 200 + 300 = 600.
            plan[t].length = static_cast<int32_t>(100 * (t + 1));
        }
        for (std::size_t t = 0; t < plan.size(); ++t) {
            map.copyTour(static_cast<int>(t), plan[t]);
        }
    }

    RecordingCanvas paint() const {
        RecordingCanvas canvas;
        map.paint(canvas, world, statistics);
        return canvas;
    }

    // Members are built in the order of declaration: the services must precede the world and the
    // display the statistics, since each is handed to the other's constructor.
    test::RecordingServices services;
    World world;
    NullDisplay display;
    Statistics statistics;
    FleetMap map;
};

// Six cities on a 100 x 100 world drawn 200 x 100; a mark's centre lies at
// (2x + 4, y + 4), where a route view's 8-pixel mark has its centre.
class SmallFleetTest : public FleetMapTest {
protected:
    SmallFleetTest() {
        placeCities({{0, 0}, {50, 25}, {100, 100}, {25, 50}, {75, 0}, {0, 100}});
        map.window.resize(200, 100);
        copyPlan({{3, 0, 5}, {0}, {0, 1, 2, 4}});
    }
};

// Compares the whole recording, so both the order and the pixels count. City 3 at (25, 50) has its
// mark's corner at 50,50 and its centre, where the lines meet, at 54,54. The depot is a black
// square of side 12 with a white one of side 4 inside, both centred on 4,4 and painted last so
// that they cover the line ends.
TEST_F(SmallFleetTest, DrawsTheRoutesInTheirColoursThenTheMarksThenTheDepot) {
    world.setFlags(flag::RET2DEP);
    const std::string first = colourName(routeColour(0, 3));
    const std::string third = colourName(routeColour(2, 3));
    EXPECT_EQ(paint().drawn, (std::vector<std::string>{
                                 "clear White",
                                 "route 54,54 4,4 " + first,
                                 "route 4,4 4,104 " + first,
                                 "route 4,104 54,54 " + first, // RET2DEP closes the route
                                 // the second truck stays at the depot: no line
                                 "route 4,4 104,29 " + third,
                                 "route 104,29 204,104 " + third,
                                 "route 204,104 154,4 " + third,
                                 "route 154,4 4,4 " + third,
                                 "fill 50,50 58,50 58,58 50,58 " + first,
                                 "fill 0,100 8,100 8,108 0,108 " + first,
                                 "fill 100,25 108,25 108,33 100,33 " + third,
                                 "fill 200,100 208,100 208,108 200,108 " + third,
                                 "fill 150,0 158,0 158,8 150,8 " + third,
                                 "fill -2,-2 10,-2 10,10 -2,10 #0.0.0",
                                 "fill 2,2 6,2 6,6 2,6 #255.255.255",
                                 "title Fleet map: 2 of 3 trucks in use, L:600",
                             }));
    // Without the closing lines, the route of three cities has two lines and the one of four has
    // three, hence five; the depot alone has none.
    world.clearFlags(flag::RET2DEP);
    EXPECT_EQ(paint().only("route").size(), 5u) << "open routes";
}

// A city that no route visits (its packs left behind) keeps a grey mark
// beneath the routes' marks, and the caption counts such cities.
TEST_F(SmallFleetTest, CitiesThatNoRouteServesAreGreyAndCounted) {
    EXPECT_EQ(map.caption(world), "Map: 2 of 3 trucks in use, total route length 600");
    // Cities 5 and 2 are dropped from their routes. The total stays at 600, because copyPlan sets
    // lengths by truck number and not by stops.
    copyPlan({{3, 0}, {0}, {0, 1, 4}});
    EXPECT_EQ(map.unserved(world), (std::vector<int16_t>{2, 5}));
    const std::vector<std::string> fills = paint().only("fill");
    ASSERT_GE(fills.size(), 2u);
    EXPECT_EQ(fills[0], "fill 200,100 208,100 208,108 200,108 #150.150.150");
    EXPECT_EQ(fills[1], "fill 0,100 8,100 8,108 0,108 #150.150.150");
    EXPECT_EQ(map.caption(world),
              "Map: 2 of 3 trucks in use, total route length 600, 2 cities not served (grey)");
}

TEST_F(SmallFleetTest, TheSelectedRouteComesLastAndBoldAndTheLegendNamesIt) {
    map.selected = 0;
    const std::string first = colourName(routeColour(0, 3));
    const std::string third = colourName(routeColour(2, 3));
    const RecordingCanvas canvas = paint();
    std::vector<std::string> lines;
    for (const std::string& d : canvas.drawn) {
        if (d.rfind("route", 0) == 0 || d.rfind("bold", 0) == 0 || d.rfind("fill", 0) == 0) {
            // Keeps the keyword and the last word, the colour, and drops the coordinates: only the
            // order of painting matters here.
            lines.push_back(d.substr(0, d.find(' ')) + " " + d.substr(d.rfind(' ') + 1));
        }
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"route " + third, "route " + third, "route " + third,
                                               "bold " + first, "bold " + first, "fill " + third,
                                               "fill " + third, "fill " + third, "fill " + first,
                                               "fill " + first, // the selected marks on top
                                               "fill #0.0.0", "fill #255.255.255"}));
    const auto names = [this] {
        std::vector<std::string> texts;
        for (const FleetMap::LegendEntry& e : map.legend()) {
            texts.push_back(e.text + " " + colourName(e.colour));
        }
        return texts;
    };
    EXPECT_EQ(names(),
              (std::vector<std::string>{"Truck 1 (selected) " + first, "Truck 3 " + third}))
        << "truck 2 is not in use";
    // The legend box: the depot's line first, then one per entry.
    map.showsLegend = true;
    map.window.resize(400, 300);
    const auto texts = paint().only("text");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NE(texts[0].find("Depot"), std::string::npos);
    EXPECT_NE(texts[1].find("Truck 1 (selected)"), std::string::npos);
}

// Every route runs from the depot to the same city, as only the number of trucks matters. The
// total is 100 * (1 + ... + 200) = 2010000.
TEST_F(FleetMapTest, AFleetTooLargeForTheLegendListsOnlyTheSelectedTruck) {
    placeCities({{0, 0}, {10, 10}});
    std::vector<std::vector<int16_t>> routes(200, std::vector<int16_t>{0, 1});
    copyPlan(routes);
    EXPECT_TRUE(map.legend().empty());
    map.selected = 150;
    ASSERT_EQ(map.legend().size(), 1u);
    EXPECT_EQ(map.legend()[0].text, "Truck 151 (selected)");
    EXPECT_EQ(map.legend()[0].colour, routeColour(150, 200));
    EXPECT_EQ(map.caption(world), "Map: 200 of 200 trucks in use, total route length 2010000");
}

// The tours are already in the map here, so it is the fitness alone that holds back the routes,
// the marks and the title.
TEST_F(SmallFleetTest, BeforeTheFirstBestPlanOnlyClears) {
    statistics.bestFitness = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(paint().drawn, (std::vector<std::string>{"clear White"}));
}

// The stops are the truck view's: under RET2DEP counted from the depot round
// the route, else in the route's order past the depot.
TEST_F(SmallFleetTest, ThePointerNamesTheCityItsTruckAndItsStop) {
    struct Case {
        Point at;
        std::optional<Visit> ret2dep;
        std::optional<Visit> open;
    };
    // Empty braces mean that no city is hit, whereas Visit{} is a hit on the depot. Route 3, 0, 5
    // shows the two ways of counting: closed, the truck leaves the depot for 5 and then 3, so 3 is
    // stop 2; open, 3 comes first and is stop 1.
    const Case cases[] = {
        {{54, 54}, Visit{3, 0, 2}, Visit{3, 0, 1}}, // first in the route, last from the depot
        {{4, 104}, Visit{5, 0, 1}, Visit{5, 0, 2}},
        {{157, 7}, Visit{4, 2, 3}, Visit{4, 2, 3}}, // within reach of the mark's corner
        {{161, 4}, {}, {}},                         // seven pixels off
        {{9, 7}, Visit{}, Visit{}},                 // within the depot's larger mark
        {{100, 70}, {}, {}},
    };
    for (const bool ret2dep : {true, false}) {
        ret2dep ? world.setFlags(flag::RET2DEP) : world.clearFlags(flag::RET2DEP);
        copyPlan({{3, 0, 5}, {0}, {0, 1, 2, 4}});
        for (const Case& c : cases) {
            EXPECT_EQ(map.visitAt(world, c.at), ret2dep ? c.ret2dep : c.open)
                << c.at.x << "," << c.at.y << (ret2dep ? " RET2DEP" : " open");
        }
    }
    // Doubling about the origin takes the corner of city 1's mark from 100,25 to 200,50; the point
    // asked for lies 4 pixels further in.
    map.zoom.zoomAt({0, 0}, 2.0);
    EXPECT_EQ(map.visitAt(world, {204, 54}), (Visit{1, 2, 1})) << "zoomed, the mark moved";
    EXPECT_EQ(FleetMap::describe(world, Visit{1, 2, 1}), "City 1 (50, 25), truck 3, stop 1");
    EXPECT_EQ(FleetMap::describe(world, Visit{}), "Depot, city 0 (0, 0)");
}

TEST_F(SmallFleetTest, ARouteFileIsDrawnUntilTheNextBestPlan) {
    // The file's second tour has one city and no depot: it draws no line but counts as in use,
    // unlike the empty third. The lengths add up to 12.5 + 30.0 = 42.50.
    map.showFile(world, MeasuredRoute{{{0, 4, 1}, {2}, {}}, {12.5, 30.0, 0.0}});
    const RecordingCanvas canvas = paint();
    const std::string first = colourName(routeColour(0, 3));
    EXPECT_EQ(canvas.only("route"), (std::vector<std::string>{"route 4,4 154,4 " + first,
                                                              "route 154,4 104,29 " + first}));
    EXPECT_EQ(canvas.only("fill").size(), 7u)
        << "three cities, the two the file leaves out and the depot's two squares";
    EXPECT_EQ(canvas.drawn.back(), "title Fleet map: route file, 2 of 3 tours in use, L:42.50");
    EXPECT_EQ(map.visitAt(world, {104, 29}), (Visit{1, 0, 2})) << "the file's tour and stop";
    EXPECT_EQ(map.visitAt(world, {204, 104}), (Visit{2, 1, 1}));
    copyPlan({{3, 0, 5}, {0}, {0, 1, 2, 4}});
    EXPECT_FALSE(map.showsFile());
    EXPECT_EQ(map.visitAt(world, {104, 29}), (Visit{1, 2, 1}));
}

// A TSPLIB world keeps its proportions as in a route view, zoomed and
// shifted alike: the map's lines are the route view's.
TEST_F(FleetMapTest, ProjectsZoomsAndShiftsAsARouteViewDoes) {
    placeCities({{500, 500}, {1500, 500}, {2500, 1100}});
    world.worldSize = 2500.0;
    world.setFlags(flag::GRMATRIX);
    RouteView route;
    route.window.resize(200, 100);
    route.cityCount = 3;
    route.cities = {0, 1, 2};
    map.window.resize(200, 100);
    copyPlan({{0, 1, 2}});
    // Both views get the same steps in the same order, so a difference in the lines can only come
    // from the projection.
    for (Zoom* zoom : {&route.zoom, &map.zoom}) {
        zoom->zoomAt({30, 20}, 3.0);
        zoom->pan(-7, 11);
    }
    RecordingCanvas routeCanvas;
    route.paint(routeCanvas, world, statistics);
    std::vector<std::string> lines;
    for (const std::string& line : paint().only("route")) {
        // Position 5 is the space after "route"; taking the text from there up to the last space
        // drops the colour and leaves the form in which the route view's plain lines are recorded.
        lines.push_back("line" + line.substr(5, line.rfind(' ') - 5));
    }
    EXPECT_EQ(lines, routeCanvas.only("line"));
    // Two empty lists would also be equal, so the number of lines is checked as well.
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(FleetMapTest, MarksShrinkAsTheCitiesCrowdTheDrawingButStayVisible) {
    struct Case {
        int16_t cities;
        int width;
        int height;
        double zoom;
        int side;
    };
    // The space per city is the square root of area over cities: 600 * 400 / 1000 gives about 15.5
    // pixels, or 19.4 at zoom 1.25. The expected sides 5 and 6 are about a third of that; the
    // others sit at the limits, 4 and 8.
    const Case cases[] = {
        {128, 600, 400, 1.0, 8},   // room enough: a route view's mark
        {1000, 600, 400, 1.0, 5},  // 15 pixels a city
        {1000, 142, 142, 1.0, 4},  // a fresh window: the smallest mark
        {1000, 600, 400, 1.25, 6}, // zooming in makes room
        {1000, 600, 400, 4.0, 8},
    };
    for (const Case& c : cases) {
        world.setCitiesInUse(c.cities);
        map.window.resize(c.width, c.height);
        map.zoom.reset();
        map.zoom.zoomAt({0, 0}, c.zoom);
        EXPECT_EQ(map.markSide(world), c.side) << c.cities << " in " << c.width << "x" << c.height;
    }
}

// Six trucks from a plan built by hand, the last one left at the depot: 120
// cities on an 11 x 11 grid dealt out to the first five, 24 each.
TEST_F(FleetMapTest, ASixTruckPlanShowsEveryCityInItsTrucksColourAndNamesItsStop) {
    std::vector<std::array<int16_t, 2>> grid;
    for (int16_t i = 0; i < 121; ++i) {
        grid.push_back(
            {static_cast<int16_t>(100 * (i % 11)), static_cast<int16_t>(100 * (i / 11))});
    }
    // The grid is made at run time, so placeCities, which takes a braced list, cannot be used.
    world.setCitiesInUse(121);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        world.cities[i].x = grid[i][0];
        world.cities[i].y = grid[i][1];
    }
    world.worldSize = 1000.0;
    std::vector<std::vector<int16_t>> routes(6, std::vector<int16_t>{0});
    for (int16_t city = 1; city <= 120; ++city) {
        routes[static_cast<std::size_t>((city - 1) % 5)].push_back(city);
    }
    copyPlan(routes);
    map.window.resize(600, 600);

    const RecordingCanvas canvas = paint();
    std::map<std::string, int> marksByColour;
    for (const std::string& fill : canvas.only("fill")) {
        ++marksByColour[fill.substr(fill.rfind(' ') + 1)];
    }
    for (int t = 0; t < 5; ++t) {
        EXPECT_EQ(marksByColour[colourName(routeColour(t, 6))], 24) << "truck " << t + 1;
    }
    // Each open route has the depot and 24 cities, thus 24 lines. The title's 2100 is the sum of
    // 100 to 600, so the idle sixth truck's length is included.
    EXPECT_EQ(canvas.only("route").size(), 5u * 24u);
    EXPECT_EQ(canvas.drawn.back(), "title Fleet map: 5 of 6 trucks in use, L:2100");

    for (int16_t city = 1; city <= 120; ++city) {
        // The scale is 600 / 1000 pixels, and the division is exact for multiples of 100. City 7
        // is dealt to truck 1 as its stop 2: 6 % 5 = 1 and 6 / 5 + 1 = 2.
        const Point centre{6 * grid[city][0] / 10 + 4, 6 * grid[city][1] / 10 + 4};
        const Visit expected{city, static_cast<int16_t>((city - 1) % 5),
                             static_cast<int16_t>((city - 1) / 5 + 1)};
        ASSERT_EQ(map.visitAt(world, centre), expected) << "city " << city;
    }
    map.keepTrucks(2);
    EXPECT_EQ(map.title(), "Fleet map: 2 of 2 trucks in use, L:300") << "a smaller world's fleet";
}

} // namespace
} // namespace halvane
