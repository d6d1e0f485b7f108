#pragma once

#include "views/canvas.h"

namespace halvane {

// A view's magnification and shift on top of its standard picture: a drawn
// point p goes to shift + factor * p. At its start it leaves every pixel as
// the standard picture has it.
class Zoom {
public:
    Zoom(double smallest, double largest) : smallest_(smallest), largest_(largest) {}

    bool identity() const { return factor_ == 1.0 && shiftX_ == 0.0 && shiftY_ == 0.0; }
    double factor() const { return factor_; }
    double x(double v) const { return shiftX_ + factor_ * v; }
    double y(double v) const { return shiftY_ + factor_ * v; }

    // Magnifies by `by` (within the view's limits) so that the point under
    // `at` stays where it is.
    void zoomAt(Point at, double by);
    void pan(int dx, int dy);
    void reset();

private:
    double smallest_;
    double largest_;
    double factor_ = 1.0;
    double shiftX_ = 0.0;
    double shiftY_ = 0.0;
};

} // namespace halvane
