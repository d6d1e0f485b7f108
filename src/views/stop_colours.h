#pragma once

#include "views/canvas.h"

namespace halvane {

// The colour of stop `stop` of 1..`last` on a hue scale from blue (the first
// stop, unloaded first) through cyan, green and yellow to red (the last).
Rgb stopColour(int stop, int last);
// The scale's colour at a share of 0 (the first stop) to 1 (the last).
Rgb scaleColour(double share);
// The colour of a hue in degrees, at saturation 0.85 and full value.
Rgb hueColour(double hue);
// The colour darkened to `share` of its brightness, for the sides of a box.
Rgb shaded(Rgb colour, double share);

} // namespace halvane
