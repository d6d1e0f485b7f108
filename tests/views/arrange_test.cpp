/*
 * Checks how the screen is divided between the main window and the route and truck views. A table
 * of cases feeds one parameterised test, which calls arrangeLayout for a 640 x 480 screen and
 * compares the three parts of the result with the expected rectangles. The number of trucks sets
 * the columns, and the kinds of view switched on set the rows.
 */
#include "views/arrange.h"

#include <gtest/gtest.h>

#include <optional>

namespace halvane {
namespace {

using OptRect = std::optional<Rect>;

// One row of the table: the arguments for arrangeLayout, then the rectangles expected from it. A
// Rect is written as left, top, width, height.
struct ArrangeCase {
    const char* why;
    int trucks;
    bool routing;
    bool packing;
    Rect main;
    // Four slots whatever the number of trucks; an empty one means that no rectangle is given for
    // that view.
    std::array<OptRect, 4> routes;
    std::array<OptRect, 4> trucksViews;

    // GoogleTest finds this by the argument's type and prints the reason for a failing case
    // instead of the raw bytes of the struct.
    friend void PrintTo(const ArrangeCase& c, std::ostream* os) { *os << c.why; }
};

class ArrangeOn640x480 : public testing::TestWithParam<ArrangeCase> {};

TEST_P(ArrangeOn640x480, TilesTheScreen) {
    const ArrangeCase& c = GetParam();
    const Layout layout = arrangeLayout(c.trucks, c.routing, c.packing, 640, 480);
    // These are EXPECT and not ASSERT checks, so a wrong main window does not hide what the views
    // got.
    EXPECT_EQ(layout.main, c.main) << c.why;
    EXPECT_EQ(layout.routes, c.routes) << c.why;
    EXPECT_EQ(layout.trucks, c.trucksViews) << c.why;
}

// Converts to an empty OptRect and keeps the rows below short enough to read.
constexpr std::nullopt_t none = std::nullopt;

// With one kind of view the screen has two rows of 480 / 2 = 240; with both kinds and several
// trucks it has three of 480 / 3 = 160. A single truck with both kinds keeps two rows and halves
// the lower one. From two trucks on all four slots are filled, also those beyond the number of
// trucks: with two trucks the columns are 320 wide, so the slots start at 0, 320, 640 and 960, the
// last two past the right edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArrangeOn640x480,
    testing::Values(ArrangeCase{"before any genesis the main window fills the screen",
                                0,
                                true,
                                true,
                                {0, 0, 640, 480},
                                {none, none, none, none},
                                {none, none, none, none}},
                    ArrangeCase{"one truck with both views: halves side by side",
                                1,
                                true,
                                true,
                                {0, 0, 640, 240},
                                {Rect{0, 240, 320, 240}, none, none, none},
                                {Rect{320, 240, 320, 240}, none, none, none}},
                    ArrangeCase{"one truck routing only: the route takes the lower half",
                                1,
                                true,
                                false,
                                {0, 0, 640, 240},
                                {Rect{0, 240, 640, 240}, none, none, none},
                                {none, none, none, none}},
                    ArrangeCase{"one truck packing only: the truck view takes the lower half",
                                1,
                                false,
                                true,
                                {0, 0, 640, 240},
                                {none, none, none, none},
                                {Rect{0, 240, 640, 240}, none, none, none}},
                    ArrangeCase{"three trucks, both views: three rows, columns of 640 / 3 = 213",
                                3,
                                true,
                                true,
                                {0, 0, 640, 160},
                                {Rect{0, 160, 213, 160}, Rect{213, 160, 213, 160},
                                 Rect{426, 160, 213, 160}, Rect{639, 160, 213, 160}},
                                {Rect{0, 320, 213, 160}, Rect{213, 320, 213, 160},
                                 Rect{426, 320, 213, 160}, Rect{639, 320, 213, 160}}},
                    ArrangeCase{"two trucks routing only: two columns in the lower half",
                                2,
                                true,
                                false,
                                {0, 0, 640, 240},
                                {Rect{0, 240, 320, 240}, Rect{320, 240, 320, 240},
                                 Rect{640, 240, 320, 240}, Rect{960, 240, 320, 240}},
                                {none, none, none, none}},
                    ArrangeCase{"four trucks packing only: four columns in the lower half",
                                4,
                                false,
                                true,
                                {0, 0, 640, 240},
                                {none, none, none, none},
                                {Rect{0, 240, 160, 240}, Rect{160, 240, 160, 240},
                                 Rect{320, 240, 160, 240}, Rect{480, 240, 160, 240}}}));

} // namespace
} // namespace halvane
