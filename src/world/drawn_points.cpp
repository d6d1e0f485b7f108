/*
 * Takes the bounding box of the points, decides whether they can be drawn unchanged, and otherwise
 * shifts and scales them into 16 bits. The box starts from points[0], so the list must not be
 * empty.
 */
#include "world/drawn_points.h"

#include <algorithm>
#include <cmath>

namespace halvane {

namespace {

constexpr double minDrawnSpan = 1000.0;
constexpr double maxDrawnCoordinate = 32767.0;

} // namespace

Drawn drawn(const std::vector<Point>& points) {
    double minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    bool whole = true;
    for (const Point& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        whole = whole && p.x == std::trunc(p.x) && p.y == std::trunc(p.y);
    }
    const double span = std::max(maxX - minX, maxY - minY);
    // Fractional coordinates may stay unshifted as well once the span reaches 1000.
    const bool fits = minX >= 0.0 && minY >= 0.0 && maxX <= maxDrawnCoordinate &&
                      maxY <= maxDrawnCoordinate && (whole || span >= minDrawnSpan);
    double scale = 1.0;
    if (fits) {
        minX = 0.0;
        minY = 0.0;
    } else if (span > 0.0) {
        // A span of 10 is scaled by 100 and one of 65534 by 0.5; between the limits the factor is
        // 1 and the points are just shifted.
        scale = std::clamp(span, minDrawnSpan, maxDrawnCoordinate) / span;
    }
    Drawn d;
    for (const Point& p : points) {
        const auto x =
            static_cast<int16_t>(std::min(std::trunc((p.x - minX) * scale), maxDrawnCoordinate));
        const auto y =
            static_cast<int16_t>(std::min(std::trunc((p.y - minY) * scale), maxDrawnCoordinate));
        d.cities.push_back({x, y});
        d.worldSize = std::max({d.worldSize, double(x), double(y)});
    }
    return d;
}

} // namespace halvane
