#pragma once

#include "base/placement.h"

#include <cstdint>

namespace halvane::test {

// A pack as it lies in a truck: its corner nearest the origin, its size and
// the city it goes to (1 unless told), unturned, with a penalty of 100.
inline Placement box(Triple location, Triple size, int16_t id = 1) {
    return Placement{0, location, size, id, 100};
}

} // namespace halvane::test
