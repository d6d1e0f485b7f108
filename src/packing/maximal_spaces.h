#pragma once

#include "base/placement.h"

#include <array>
#include <cstdint>
#include <vector>

namespace halvane {

// The empty room of one truck as its maximal empty boxes: every empty point
// lies in at least one, and none lies inside another. They overlap, so a pack
// that fits in one of them fits the truck there.
class MaximalSpaces {
public:
    struct Space {
        std::array<int32_t, 3> lo{};
        std::array<int32_t, 3> hi{};
        int32_t edge(int axis) const { return hi[axis] - lo[axis]; }
        int64_t volume() const { return int64_t{edge(0)} * edge(1) * edge(2); }
    };

    // The whole truck, or no room when an edge is not positive.
    void reset(const Triple& truck);
    // Takes the settled placement's room away, splitting every space it cuts
    // into the parts beside it and keeping only the maximal ones of those
    // with every edge at least `narrowest` (no narrower part holds a wider one).
    void occupy(const Placement& placement, int32_t narrowest = 0);
    // Removes the spaces with an edge below `edge`: no pack left can use them.
    void dropNarrowerThan(int32_t edge);
    void drop(std::size_t i);

    const std::vector<Space>& spaces() const { return spaces_; }

private:
    std::vector<Space> spaces_;
    std::vector<Space> pieces_;
};

} // namespace halvane
