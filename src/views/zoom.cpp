#include "views/zoom.h"

#include <algorithm>
#include <cmath>

namespace halvane {

void Zoom::zoomAt(Point at, double by) {
    const double next = std::clamp(factor_ * by, smallest_, largest_);
    const double ratio = next / factor_;
    shiftX_ = at.x - (at.x - shiftX_) * ratio;
    shiftY_ = at.y - (at.y - shiftY_) * ratio;
    factor_ = next;
    // Back at the standard size with a shift left only by rounding: the standard picture.
    if (factor_ == 1.0 && std::abs(shiftX_) < 1e-9 && std::abs(shiftY_) < 1e-9) {
        reset();
    }
}

void Zoom::pan(int dx, int dy) {
    shiftX_ += dx;
    shiftY_ += dy;
}

void Zoom::reset() {
    factor_ = 1.0;
    shiftX_ = 0.0;
    shiftY_ = 0.0;
}

} // namespace halvane
