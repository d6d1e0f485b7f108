/*
 * Converts computed coordinates to pixels within a fixed range.
 */
#include "views/canvas.h"

#include <cmath>

namespace halvane {

int toPixel(double v) {
    // NaN would fail both comparisons below and reach the cast, which is undefined for it.
    if (std::isnan(v)) {
        return 0;
    }
    if (v <= -32768.0) {
        return -32768;
    }
    if (v >= 32767.0) {
        return 32767;
    }
    return static_cast<int>(v);
}

} // namespace halvane
