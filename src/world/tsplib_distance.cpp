/*
 * Computes the distance between two points by the rule of the chosen edge weight type.
 * tsplibDistance works out Euc2D and Ceil2D itself and hands Att and Geo to helpers. Each formula
 * rounds its own result to a whole number, so rounding happens per edge and not on a sum.
 */
#include "world/tsplib_distance.h"

#include <algorithm>
#include <cmath>

namespace halvane {

namespace {

// TSPLIB's own constants, not the exact ones: the published optima use them.
constexpr double pi = 3.141592;
constexpr double earthRadius = 6378.388;

double nint(double v) {
    return std::trunc(v + 0.5);
}

// DDD.MM degrees and minutes to radians.
double geoRadians(double v) {
    // The fraction holds minutes as hundredths, and 5/3 turns it into a part of a degree: 48.30
    // gives 48 + 5 * 0.30 / 3 = 48.5. trunc leaves the sign on both parts, so -48.30 gives -48.5.
    const double degrees = std::trunc(v);
    const double minutes = v - degrees;
    return pi * (degrees + 5.0 * minutes / 3.0) / 180.0;
}

double geoDistance(const Point& a, const Point& b) {
    const double latA = geoRadians(a.x);
    const double lonA = geoRadians(a.y);
    const double latB = geoRadians(b.x);
    const double lonB = geoRadians(b.y);
    const double q1 = std::cos(lonA - lonB);
    const double q2 = std::cos(latA - latB);
    const double q3 = std::cos(latA + latB);
    // Rounding may carry the cosine a hair past 1 for nearby points.
    const double c = std::clamp(0.5 * ((1.0 + q1) * q2 - (1.0 - q1) * q3), -1.0, 1.0);
    // Adding 1.0 before trunc makes the result at least 1, even for two nodes at one place.
    return std::trunc(earthRadius * std::acos(c) + 1.0);
}

double attDistance(const Point& a, const Point& b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    const double r = std::sqrt((dx * dx + dy * dy) / 10.0);
    const double t = nint(r);
    // Rounds up where nint went down: 3.2 gives 3 and then 4, while 3.7 gives 4 at once.
    return t < r ? t + 1.0 : t;
}

} // namespace

double tsplibDistance(EdgeWeightType type, const Point& a, const Point& b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    switch (type) {
    case EdgeWeightType::Euc2D:
        return nint(std::sqrt(dx * dx + dy * dy));
    case EdgeWeightType::Ceil2D:
        return std::ceil(std::sqrt(dx * dx + dy * dy));
    case EdgeWeightType::Att:
        return attDistance(a, b);
    case EdgeWeightType::Geo:
        return geoDistance(a, b);
    case EdgeWeightType::Explicit:
        break;
    }
    return 0.0;
}

} // namespace halvane
