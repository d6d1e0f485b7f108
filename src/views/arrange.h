#pragma once

#include "views/window_base.h"

#include <array>
#include <optional>

namespace halvane {

// Where Arrange puts the main window and each view on a screen; a view
// without a rectangle has no place in this layout.
struct Layout {
    Rect main;
    std::array<std::optional<Rect>, 4> routes;
    std::array<std::optional<Rect>, 4> trucks;
};

// Tiles a screen of the given size: the main window on top, below it one
// column per truck with the route view over the truck view.
Layout arrangeLayout(int trucks, bool routing, bool packing, int screenWidth, int screenHeight);

} // namespace halvane
