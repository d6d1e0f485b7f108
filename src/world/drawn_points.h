#pragma once

#include "world/tsplib_distance.h"

#include <array>
#include <cstdint>
#include <vector>

namespace halvane {

// A file's coordinates as the world's 16-bit cities draw them.
struct Drawn {
    std::vector<std::array<int16_t, 2>> cities;
    double worldSize = 0.0;
};

// Whole coordinates in 0..32767 are drawn as they are, as the native import
// does. Others are moved so that the smallest x and y are 0 and scaled alike
// on both axes, so that the largest span lies between 1000 (fractional
// coordinates, GEO degrees say, do not collapse onto a few points) and 32767.
Drawn drawn(const std::vector<Point>& points);

} // namespace halvane
