/*
 * These tests turn the viewpoint of a truck view and check the resulting angles and the place of
 * the picture. Turns add to the current azimuth and elevation, so a test that tries several resets
 * the viewpoint before each one. Where the picture lies is read from the text of a drawn polygon,
 * with a box of no size at the truck's centre as the marker.
 */
#include "support/loaded_box.h"
#include "support/recording_canvas.h"
#include "views/truck_view.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace halvane {
namespace {

using test::box;
// The default truck (500, 300, 300) in a 200 x 200 view; its centre is (250, 150, 150).
class TruckViewTurnTest : public testing::Test {
protected:
    // No truck number, world or statistics are needed, because the tests call drawBox and never
    // paint.
    TruckViewTurnTest() {
        view.truck = {500, 300, 300};
        view.window.resize(200, 200);
    }

    std::vector<std::string> drawBox(const Placement& p) const {
        test::RecordingCanvas canvas;
        view.drawBox(canvas, p);
        return canvas.drawn;
    }

    // The first corner of a box of no size at the truck's centre: where the centre is drawn.
    std::string centre() const { return drawBox(box({250, 150, 150}, {0, 0, 0}))[0]; }

    TruckView view;
};

TEST_F(TruckViewTurnTest, ResetReturnsToTheStandardPicture) {
    const Placement b = box({0, 0, 0}, {100, 100, 100});
    const std::vector<std::string> standard = drawBox(b);
    // From the standard 35 and 70 degrees this leads to 55 and 40.
    view.turn(20, -30);
    EXPECT_NE(drawBox(b), standard);
    view.resetViewpoint();
    EXPECT_EQ(drawBox(b), standard);
    EXPECT_EQ(view.azimuth, 35.0);
    EXPECT_EQ(view.elevation, 70.0);
}

TEST_F(TruckViewTurnTest, TheTrucksCentreStaysInPlace) {
    const std::string standard = centre();
    const struct {
        double azimuth;
        double elevation;
    } turns[] = {{10, 0}, {0, -50}, {-35, 20}, {55, -70}};
    // The last two turns reach limits of the elevation: 35 - 35 = 0 and 70 + 20 = 90, then 35 + 55
    // = 90 and 70 - 70 = 0. The centre must land on the same pixel even there.
    for (const auto& t : turns) {
        view.resetViewpoint();
        view.turn(t.azimuth, t.elevation);
        EXPECT_EQ(centre(), standard) << t.azimuth << ", " << t.elevation;
    }
}

TEST_F(TruckViewTurnTest, TheAzimuthGoesAllRoundAndTheElevationStaysAboveTheFloor) {
    const struct {
        const char* why;
        double azimuth;
        double elevation;
        double resultAzimuth;
        double resultElevation;
    } cases[] = {
        {"within the range the angles add up", 10, -20, 45, 50},
        {"past 90 the azimuth goes on, the elevation stops level", 100, 100, 135, 90},
        {"below 0 the azimuth comes round, the elevation stops overhead", -100, -100, 295, 0},
        {"a whole turn comes back", 360, 0, 35, 70},
    };
    // The azimuth wraps and the elevation is clamped. For example, 35 - 100 = -65 becomes 295,
    // while 70 - 100 = -30 becomes 0; 35 + 360 = 395 comes back to 35.
    for (const auto& c : cases) {
        view.resetViewpoint();
        view.turn(c.azimuth, c.elevation);
        EXPECT_EQ(view.azimuth, c.resultAzimuth) << c.why;
        EXPECT_EQ(view.elevation, c.resultElevation) << c.why;
    }
}

TEST_F(TruckViewTurnTest, ResizingKeepsATurnedPictureInPlace) {
    view.turn(30, -40);
    const std::string narrow = centre();
    view.window.resize(400, 400);
    const std::string wide = centre();
    // Both coordinates double with the window, give or take the truncation.
    const auto coordinates = [](const std::string& polygon) {
        int x = 0;
        int y = 0;
        std::sscanf(polygon.c_str(), "polygon %d,%d", &x, &y);
        return std::pair{x, y};
    };
    const auto [x1, y1] = coordinates(narrow);
    const auto [x2, y2] = coordinates(wide);
    // Truncation drops less than one pixel from the narrow coordinate, and doubling makes that
    // less than two.
    EXPECT_NEAR(x2, 2 * x1, 2);
    EXPECT_NEAR(y2, 2 * y1, 2);
}

} // namespace
} // namespace halvane
