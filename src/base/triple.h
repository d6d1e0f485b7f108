#pragma once

#include <cstdint>

namespace halvane {

// Three signed 16-bit integers: locations, pack sizes, extents and the truck size.
struct Triple {
    int16_t x = 0;
    int16_t y = 0;
    int16_t z = 0;

    friend bool operator==(const Triple&, const Triple&) = default;
};

// The component along an axis: 0 is x, 1 is y, 2 is z.
inline int16_t& component(Triple& t, int axis) {
    return axis == 0 ? t.x : (axis == 1 ? t.y : t.z);
}

inline int16_t component(const Triple& t, int axis) {
    return axis == 0 ? t.x : (axis == 1 ? t.y : t.z);
}

// Volumes are 64-bit: a large truck's product does not fit in 32 bits.
inline int64_t volume(const Triple& t) {
    return int64_t{t.x} * int64_t{t.y} * int64_t{t.z};
}

inline bool fitsWithin(const Triple& u, const Triple& v) {
    return u.x <= v.x && u.y <= v.y && u.z <= v.z;
}

// A start plus a size, computed in 16 bits as the packing code expects.
inline int16_t add16(int16_t a, int16_t b) {
    return static_cast<int16_t>(a + b);
}

} // namespace halvane
