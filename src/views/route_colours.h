#pragma once

#include "views/canvas.h"

namespace halvane {

// The colour of route `route` (from 0) of a plan drawn with `routes` routes,
// every one of them different and dark enough to read on white. Up to 12
// routes each get a hue of their own; more share out hues spaced evenly
// round the circle at three lightnesses, so that routes next to each other
// in the plan differ in both hue and lightness.
Rgb routeColour(int route, int routes);

} // namespace halvane
