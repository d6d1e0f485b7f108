/*
 * Writes a world as plain text, one line per city between the general figures and the distance
 * table, so that two worlds can be compared as strings before and after an import.
 */
#pragma once

#include "world/world.h"

#include <sstream>
#include <string>

namespace halvane::test {

// Everything an import may change, as text, so that a changed world shows its difference.
inline std::string describeWorld(const World& world) {
    std::ostringstream out;
    const Triple& truck = world.getTruckSize();
    out << "cities " << world.getCities() << " size " << world.worldSize << " truck " << truck.x
        << ' ' << truck.y << ' ' << truck.z << '\n';
    for (const City& c : world.cities) {
        const Placement& p = c.pack;
        out << c.x << ' ' << c.y << " | " << p.orientation << ' ' << p.location.x << ' '
            << p.location.y << ' ' << p.location.z << " | " << p.size.x << ' ' << p.size.y << ' '
            << p.size.z << " | " << p.id << ' ' << p.penalty << " | " << c.mass << '\n';
    }
    out << "capacity " << world.massCapacity << " fleet " << world.fleet << '\n';
    out << "table " << world.distances.built() << ':';
    // The table follows row by row on a single line, n * n numbers for size n; at size 0 only the
    // built() figure and the colon remain.
    for (int i = 0; i < world.distances.size(); ++i) {
        for (int j = 0; j < world.distances.size(); ++j) {
            out << ' ' << world.distance(i, j);
        }
    }
    return out.str();
}

} // namespace halvane::test
