/*
 * Checks the arithmetic behind two parts of the drawing: the zoom, which scales about a point,
 * pans and keeps its factor between two limits, and the colour scale that tells the stops of a
 * route apart.
 */
#include "views/stop_colours.h"
#include "views/zoom.h"

#include <gtest/gtest.h>

namespace halvane {
namespace {

TEST(ZoomTest, ThePointUnderThePointerStaysWhileTheRestSpreads) {
    Zoom zoom(1.0, 8.0);
    EXPECT_TRUE(zoom.identity());
    zoom.zoomAt({100, 50}, 2.0);
    EXPECT_DOUBLE_EQ(zoom.x(100), 100);
    EXPECT_DOUBLE_EQ(zoom.y(50), 50);
    // Distances from the fixed point double: 100 + 2 * 10 = 120, and below 50 + 2 * (-10) = 30.
    EXPECT_DOUBLE_EQ(zoom.x(110), 120);
    EXPECT_DOUBLE_EQ(zoom.y(40), 30);
    zoom.pan(5, -5);
    EXPECT_DOUBLE_EQ(zoom.x(100), 105);
    EXPECT_DOUBLE_EQ(zoom.y(50), 45);
    zoom.reset();
    EXPECT_TRUE(zoom.identity());
}

TEST(ZoomTest, TheFactorKeepsToItsLimitsAndComesBackToTheStandardPicture) {
    Zoom zoom(1.0, 8.0);
    zoom.zoomAt({30, 40}, 100.0);
    EXPECT_EQ(zoom.factor(), 8.0);
    EXPECT_DOUBLE_EQ(zoom.x(30), 30);
    // 8 * 0.001 = 0.008 is raised to the lower limit of 1.
    zoom.zoomAt({30, 40}, 0.001);
    EXPECT_EQ(zoom.factor(), 1.0);
    // Out as far as it goes about the same point: every pixel is the standard one again.
    EXPECT_TRUE(zoom.identity());
    EXPECT_EQ(zoom.x(17.25), 17.25);
}

TEST(StopColoursTest, TheScaleRunsFromBlueThroughGreenToRed) {
    EXPECT_EQ(stopColour(1, 5), (Rgb{38, 38, 255}));
    // Stop 3 is halfway from 1 to 5.
    EXPECT_EQ(stopColour(3, 5), (Rgb{38, 255, 38}));
    EXPECT_EQ(stopColour(5, 5), (Rgb{255, 38, 38}));
    EXPECT_EQ(stopColour(1, 1), stopColour(1, 5)) << "a single stop is the first";
    // Neighbouring stops of a long route still differ.
    for (int stop = 1; stop < 127; ++stop) {
        EXPECT_NE(stopColour(stop, 127), stopColour(stop + 1, 127)) << stop;
    }
    EXPECT_EQ(shaded(Rgb{200, 100, 0}, 0.5), (Rgb{100, 50, 0}));
}

} // namespace
} // namespace halvane
