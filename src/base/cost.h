#pragma once

#include <cstdint>
#include <limits>

namespace halvane {

// Lengths, penalties and fitness are 32-bit costs. A sum past the 32-bit range
// stays at the limit instead of wrapping, so an overloaded plan never looks cheap.
inline int32_t addCost(int32_t a, int32_t b) {
    const int64_t sum = int64_t{a} + int64_t{b};
    if (sum > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (sum < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(sum);
}

} // namespace halvane
