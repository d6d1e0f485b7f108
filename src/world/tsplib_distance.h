#pragma once

namespace halvane {

// How a TSPLIB file defines its distances.
enum class EdgeWeightType { Euc2D, Ceil2D, Att, Geo, Explicit };

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// The distance TSPLIB defines between two nodes of a coordinate type (not
// Explicit): the nearest integer of the Euclidean distance for Euc2D, its
// ceiling for Ceil2D, the pseudo-Euclidean distance for Att and the distance
// on the idealised earth for Geo (x latitude, y longitude, in degrees and
// minutes). The result is a whole number, held as a double so that callers can
// check its range before narrowing it.
double tsplibDistance(EdgeWeightType type, const Point& a, const Point& b);

} // namespace halvane
