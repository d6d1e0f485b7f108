#pragma once

#include <algorithm>
#include <cstdint>

namespace halvane {

// 128 legs of this length still fit a 32-bit route length; a larger world's
// legs are shorter in proportion (maxLeg).
inline constexpr int64_t maxDistance = 10'000'000;
inline constexpr int legsOfMaxDistance = 128;

// The longest leg of a world of n cities whose route of n legs still fits a
// 32-bit route length.
constexpr int64_t maxLeg(int n) {
    return maxDistance * legsOfMaxDistance / std::max(n, legsOfMaxDistance);
}

} // namespace halvane
