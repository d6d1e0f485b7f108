#include "views/route_colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace halvane {
namespace {

// The largest difference of one channel.
int distance(Rgb a, Rgb b) {
    return std::max(
        {std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
}

// The contrast ratio of the colour on white, from its relative luminance.
double contrastToWhite(Rgb c) {
    const auto linear = [](uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const double luminance =
        0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
    return 1.05 / (luminance + 0.05);
}

// From one truck to the CVRPLIB X set's largest fleets: no two routes alike,
// routes next to each other in the plan far apart, every route readable on
// the white map.
TEST(RouteColoursTest, EveryRouteOfAFleetHasItsOwnReadableColour) {
    for (const int routes : {1, 2, 4, 6, 12, 13, 43, 200, 207}) {
        SCOPED_TRACE(routes);
        for (int i = 0; i < routes; ++i) {
            const Rgb colour = routeColour(i, routes);
            EXPECT_GE(contrastToWhite(colour), 3.0) << i;
            if (i > 0) {
                EXPECT_GE(distance(colour, routeColour(i - 1, routes)), 64) << i;
            }
            for (int j = 0; j < i; ++j) {
                ASSERT_GE(distance(colour, routeColour(j, routes)), 4) << i << " and " << j;
            }
        }
    }
}

} // namespace
} // namespace halvane
