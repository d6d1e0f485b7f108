#include "engine/statistics.h"
#include "support/loaded_box.h"
#include "support/plan_world.h"
#include "support/recording_canvas.h"
#include "views/stop_colours.h"
#include "views/truck_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace halvane {
namespace {

using test::box;
using test::colourName;
using test::RecordingCanvas;

// Five cities that route and pack; the truck view is 200 x 200 of the default truck.
class TruckViewOptionsTest : public testing::Test {
protected:
    TruckViewOptionsTest() : statistics(display) {
        plans.make(flag::ROUTING | flag::PACKING, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, 1,
                   {500, 300, 300});
        view.window.resize(200, 200);
        view.truckNumber = 1;
        // Without a value below the int32_t maximum paint() would stop after clearing.
        statistics.bestFitness = 100;
    }

    // A tour with the route and the loaded boxes, packs numbered after their cities.
    Tour loadedTour(std::initializer_list<int16_t> route, const std::vector<Placement>& boxes) {
        Tour tour = plans.tour({0, 1, 2, 3, 4}, route);
        tour.truck = {500, 300, 300};
        tour.loadedCount = 0;
        tour.roomForLoads(static_cast<int>(boxes.size()));
        for (const Placement& p : boxes) {
            tour.loaded[static_cast<std::size_t>(tour.loadedCount++)] = p;
        }
        return tour;
    }

    RecordingCanvas paint() const {
        RecordingCanvas canvas;
        view.paint(canvas, plans.world, statistics);
        return canvas;
    }

    // Draws a single box without the background, scale or title, which gives its three faces
    // alone.
    std::vector<std::string> drawBox(const Placement& p) const {
        RecordingCanvas canvas;
        view.drawBox(canvas, p);
        return canvas.drawn;
    }

    // The display stands before the statistics because the constructor passes it to them.
    test::PlanWorld plans;
    NullDisplay display;
    Statistics statistics;
    TruckView view;
};

TEST_F(TruckViewOptionsTest, StopsFollowTheRouteAsItIsMeasured) {
    // The route visits 4, then 1 and 3 after the depot; 2 is the route's first city.
    const std::vector<Placement> boxes{
        box({0, 0, 0}, {0, 0, 0}, 0), box({0, 0, 0}, {50, 50, 50}, 3),
        box({50, 0, 0}, {50, 50, 50}, 2), box({100, 0, 0}, {50, 50, 50}, 4)};
    // Under RET2DEP the closed route is driven from the depot.
    plans.world.setFlags(flag::RET2DEP);
    view.copyTour(loadedTour({2, 0, 4, 1, 3}, boxes));
    EXPECT_EQ(view.lastStop, 4);
    EXPECT_EQ((std::vector<int16_t>(view.stops.begin(), view.stops.begin() + 4)),
              (std::vector<int16_t>{0, 3, 4, 1}));
    EXPECT_EQ(view.describeBox(1), "Step 2: pack 3, stop 3 of 4, 50 x 50 x 50 at (0, 0, 0)");
    EXPECT_EQ(view.describeBox(0), "Step 1: pack 0 (the depot's), 0 x 0 x 0 at (0, 0, 0)");

    // A route that lost the depot still counts from it.
    view.copyTour(loadedTour({2, 4}, {box({0, 0, 0}, {50, 50, 50}, 4)}));
    EXPECT_EQ(view.lastStop, 2);
    EXPECT_EQ(view.stops[0], 2);

    // Without RET2DEP the open route is driven in its measured order, from 2.
    plans.world.clearFlags(flag::RET2DEP);
    view.copyTour(loadedTour({2, 0, 4, 1, 3}, boxes));
    EXPECT_EQ(view.lastStop, 4);
    EXPECT_EQ((std::vector<int16_t>(view.stops.begin(), view.stops.begin() + 4)),
              (std::vector<int16_t>{0, 4, 1, 2}));
    EXPECT_EQ(view.describeBox(1), "Step 2: pack 3, stop 4 of 4, 50 x 50 x 50 at (0, 0, 0)");
}

TEST_F(TruckViewOptionsTest, ByStopColoursTheFacesAndShowsTheScale) {
    view.copyTour(
        loadedTour({0, 1, 2}, {box({0, 0, 0}, {0, 0, 0}, 0), box({0, 0, 0}, {50, 50, 50}, 1),
                               box({100, 0, 0}, {50, 50, 50}, 2)}));
    // Taken before the option is switched on; the end of this test compares with it.
    const std::vector<std::string> standard = paint().drawn;
    EXPECT_TRUE(paint().only("fill").empty());
    view.byStop = true;
    const RecordingCanvas canvas = paint();
    const std::vector<std::string> fills = canvas.only("fill");
    // Two boxes with three faces each. The depot's pack is drawn as polygons with the usual
    // brushes and adds no fill.
    ASSERT_EQ(fills.size(), 6u) << "the depot's pack keeps the grays";
    const auto colourOf = [](const std::string& fill) { return fill.substr(fill.rfind(' ') + 1); };
    const Rgb first = stopColour(1, 2);
    const Rgb last = stopColour(2, 2);
    // A box's faces come as top, y side, x side: the top has the full colour, the sides are
    // darkened to 0.78 and 0.56 of it. The second box starts at index 3.
    EXPECT_EQ(colourOf(fills[0]), colourName(first));
    EXPECT_EQ(colourOf(fills[1]), colourName(shaded(first, 0.78)));
    EXPECT_EQ(colourOf(fills[2]), colourName(shaded(first, 0.56)));
    EXPECT_EQ(colourOf(fills[3]), colourName(last));
    EXPECT_EQ(canvas.only("text"), (std::vector<std::string>{"text 8,160 Stops 1 to 2"}));
    const std::vector<std::string> bar = canvas.only("thin");
    // The scale is made of 100 upright lines, one per pixel from x = 8 to 107, running from the
    // first stop's colour to the last one's.
    ASSERT_EQ(bar.size(), 100u);
    EXPECT_EQ(bar.front(), "thin 8,180 8,191 " + colourName(first));
    EXPECT_EQ(bar.back(), "thin 107,180 107,191 " + colourName(last));

    // Without routing there are no stops, and nothing changes.
    plans.world.clearFlags(flag::ROUTING);
    view.copyTour(
        loadedTour({0, 1, 2}, {box({0, 0, 0}, {0, 0, 0}, 0), box({0, 0, 0}, {50, 50, 50}, 1),
                               box({100, 0, 0}, {50, 50, 50}, 2)}));
    // The option is still on, but copyTour found no stops, so the picture must equal the standard
    // one line for line.
    EXPECT_EQ(view.lastStop, 0);
    EXPECT_EQ(paint().drawn, standard);
}

// The corners of the drawn polygons, as a set.
std::set<std::string> cornersOf(const std::vector<std::string>& polygons) {
    // A set, because a face seen from another side may list its corners in another order, and a
    // flat box repeats them.
    std::set<std::string> corners;
    for (const std::string& polygon : polygons) {
        std::istringstream in(polygon);
        std::string word;
        in >> word;
        // The keyword has already been read; stopping after four words leaves out the brush name
        // at the end.
        for (int k = 0; k < 4 && in >> word; ++k) {
            corners.insert(word);
        }
    }
    return corners;
}

// From every quarter the sides drawn are those that face the viewer: the
// side at the end of an axis while the viewer looks from beyond that end,
// otherwise the side at its start. A box of no thickness gives a side's corners.
TEST_F(TruckViewOptionsTest, FromEveryQuarterTheSidesTowardsTheViewerAreDrawn) {
    const Placement cube = box({200, 100, 100}, {100, 100, 100});
    // The flags say whether the visible side is the one at the start of its axis. The cube spans
    // 200 to 300 on x and 100 to 200 on y, so at 90 degrees the y side lies at 100 and the x side
    // at 300.
    const struct {
        double turn;
        bool yStart;
        bool xStart;
    } cases[] = {{0, false, false}, {90, true, false}, {180, true, true}, {270, false, true}};
    for (const auto& c : cases) {
        // Turns add up, so each case must begin from the standard viewpoint.
        view.resetViewpoint();
        view.turn(c.turn, 0);
        const std::vector<std::string> faces = drawBox(cube);
        ASSERT_EQ(faces.size(), 3u);
        const auto ySide = cornersOf(
            drawBox(box({200, c.yStart ? int16_t{100} : int16_t{200}, 100}, {100, 0, 100})));
        const auto xSide = cornersOf(
            drawBox(box({c.xStart ? int16_t{200} : int16_t{300}, 100, 100}, {0, 100, 100})));
        const auto top = cornersOf(drawBox(box({200, 100, 200}, {100, 100, 0})));
        EXPECT_EQ(cornersOf({faces[0]}), top) << c.turn;
        EXPECT_EQ(cornersOf({faces[1]}), ySide) << c.turn;
        EXPECT_EQ(cornersOf({faces[2]}), xSide) << c.turn;
    }
}

TEST_F(TruckViewOptionsTest, TurnedRoundTheNearBoxIsDrawnLast) {
    view.copyTour(loadedTour(
        {0, 1, 2}, {box({0, 0, 0}, {100, 100, 100}, 1), box({100, 0, 0}, {100, 100, 100}, 2)}));
    EXPECT_EQ(view.drawingOrder(), (std::vector<int>{0, 1})) << "the door end is nearer";
    view.turn(180, 0);
    // The value is a set of bits, 1 for y and 2 for x; 3 means that both axes are seen from their
    // start.
    EXPECT_EQ(view.mirrored(), 3);
    EXPECT_EQ(view.drawingOrder(), (std::vector<int>{1, 0})) << "the front wall end is nearer";
    view.turn(-90, 0); // 125 degrees: only y is seen from its start
    EXPECT_EQ(view.mirrored(), 1);
    // With x seen from its end again, the box at the higher x is nearer, and the order returns to
    // the first one.
    EXPECT_EQ(view.drawingOrder(), (std::vector<int>{0, 1}));
}

TEST_F(TruckViewOptionsTest, TheOutlineHidesItsFarEdgesBehindTheLoad) {
    view.copyTour(loadedTour({0, 1}, {box({0, 0, 0}, {100, 100, 100}, 1)}));
    view.outline = true;
    const std::vector<std::string> drawn = paint().drawn;
    const auto first = std::find_if(drawn.begin(), drawn.end(), [](const std::string& d) {
        return d.rfind("polygon", 0) == 0;
    });
    // The base of a reverse iterator points one past the element found, so the range from here
    // holds what is drawn after the last polygon.
    const auto last = std::find_if(drawn.rbegin(), drawn.rend(), [](const std::string& d) {
                          return d.rfind("polygon", 0) == 0;
                      }).base();
    const auto thin = [](auto from, auto to) {
        return std::count_if(from, to,
                             [](const std::string& d) { return d.rfind("thin", 0) == 0; });
    };
    // A box has 12 edges: the 3 hidden ones must come before the load and the other 9 after it.
    // Colours by stop are off, so no scale adds thin lines to the count.
    EXPECT_EQ(thin(drawn.begin(), first), 3);
    EXPECT_EQ(thin(last, drawn.end()), 9);
    // The three behind meet at the corner at the truck's origin, where the box's own corner is.
    const std::vector<std::string> boxAtOrigin = drawBox(box({0, 0, 0}, {0, 0, 0}));
    // Skips the 8 characters of "polygon " and takes the text up to the next space, the first
    // point. A box without size has all its corners there.
    const std::string corner = boxAtOrigin[0].substr(8, boxAtOrigin[0].find(' ', 8) - 8);
    for (auto d = drawn.begin(); d != first; ++d) {
        if (d->rfind("thin", 0) == 0) {
            // The first point of a line follows the 5 characters of "thin ", so each hidden edge
            // must start at the shared corner.
            EXPECT_EQ(d->substr(5, corner.size()), corner) << *d;
        }
    }
}

TEST_F(TruckViewOptionsTest, ThePointerFindsTheBoxOnTop) {
    view.copyTour(loadedTour(
        {0, 1, 2}, {box({0, 0, 0}, {100, 100, 100}, 1), box({100, 0, 0}, {100, 100, 100}, 2)}));
    // The centre of each box's top face.
    const auto topCentre = [this](const Placement& p) {
        int x[4];
        int y[4];
        // The first polygon is the top face; the mean of its four corners lies inside it. The
        // corners 56,87 71,80 50,76 34,82 give 211 / 4 = 52 and 325 / 4 = 81.
        std::sscanf(drawBox(p)[0].c_str(), "polygon %d,%d %d,%d %d,%d %d,%d", &x[0], &y[0], &x[1],
                    &y[1], &x[2], &y[2], &x[3], &y[3]);
        return Point{(x[0] + x[1] + x[2] + x[3]) / 4, (y[0] + y[1] + y[2] + y[3]) / 4};
    };
    EXPECT_EQ(view.boxAt(topCentre(view.loaded[0])), 0);
    EXPECT_EQ(view.boxAt(topCentre(view.loaded[1])), 1);
    EXPECT_EQ(view.boxAt({1, 1}), std::nullopt);
    // Zoomed, the box is where it is drawn.
    view.zoom.zoomAt({100, 100}, 2.0);
    // The centre is worked out again from the zoomed drawing, so the search has to apply the same
    // zoom as the drawing does.
    EXPECT_EQ(view.boxAt(topCentre(view.loaded[1])), 1);
}

TEST_F(TruckViewOptionsTest, ZoomSpreadsTheCornersAboutThePointer) {
    const Placement b = box({0, 0, 0}, {100, 100, 100});
    int x0 = 0;
    int y0 = 0;
    std::sscanf(drawBox(b)[0].c_str(), "polygon %d,%d", &x0, &y0);
    view.zoom.zoomAt({100, 100}, 2.0);
    int x1 = 0;
    int y1 = 0;
    std::sscanf(drawBox(b)[0].c_str(), "polygon %d,%d", &x1, &y1);
    // A corner at x = 56 should move to about 100 + 2 x (56 - 100) = 12. Drawn points are whole
    // pixels, and doubling also doubles what was cut off, hence the tolerance of 2.
    EXPECT_NEAR(x1 - 100, 2 * (x0 - 100), 2);
    EXPECT_NEAR(y1 - 100, 2 * (y0 - 100), 2);
}

} // namespace
} // namespace halvane
