#pragma once

namespace halvane {

// The length of the route through n cities in the order of their file, back
// to the first under RET2DEP; leg(i, j) is the distance from city i to city j.
// Summed in double precision: integer legs of any world stay exact.
template <typename Leg> double fileOrderLength(int n, bool returnToDepot, Leg leg) {
    double length = 0.0;
    for (int i = 0; i + 1 < n; ++i) {
        length += leg(i, i + 1);
    }
    if (returnToDepot) {
        length += leg(n - 1, 0);
    }
    return length;
}

} // namespace halvane
