#pragma once

#include "base/placement.h"

#include <cmath>
#include <cstdint>

namespace halvane {

// The straight-line distance of two cities: coordinate differences taken in
// 16 bits, squares summed and rooted in double precision, not rounded.
inline double cityDistance(const City& a, const City& b) {
    const auto dx = static_cast<int16_t>(a.x - b.x);
    const auto dy = static_cast<int16_t>(a.y - b.y);
    return std::sqrt(double(dx) * dx + double(dy) * dy);
}

} // namespace halvane
