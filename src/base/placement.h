#pragma once

#include "base/triple.h"

#include <algorithm>
#include <cstdint>

namespace halvane {

// A pack: as a city's pack it says what is delivered, in a truck where it goes.
struct Placement {
    int16_t orientation = -1;
    Triple location{-1, -1, 0};
    Triple size{-1, -1, 0};
    int16_t id = -1;
    int32_t penalty = 65535;

    friend bool operator==(const Placement&, const Placement&) = default;
};

// The extent raised to the far corner of a placed pack.
inline Triple raisedExtent(const Triple& extent, const Placement& p) {
    return {std::max(extent.x, add16(p.location.x, p.size.x)),
            std::max(extent.y, add16(p.location.y, p.size.y)),
            std::max(extent.z, add16(p.location.z, p.size.z))};
}

struct City {
    int16_t x = -1;
    int16_t y = -1;
    Placement pack;
    // The mass of the city's pack (0 = none), counted against a truck's mass capacity.
    int32_t mass = 0;
};

} // namespace halvane
