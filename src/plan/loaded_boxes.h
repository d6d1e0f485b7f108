#pragma once

#include "base/placement.h"

#include <array>
#include <cstdint>

namespace halvane {

// The loaded packs of a cargo as intervals, one array per axis and bound, so
// that the settling scan runs over contiguous 16-bit lanes in blocks of eight.
// The lanes past the last box always hold an empty interval that overlaps
// nothing, so every block can be scanned whole.
class LoadedBoxes {
public:
    static constexpr int capacity = 128;
    static constexpr int block = 8;

    LoadedBoxes();

    int count() const { return count_; }
    void clear() { count_ = 0; }
    // The placement at rest, its size already turned.
    void append(const Placement& placement);

    // Slides the placement (size already turned) towards the origin until it
    // rests against the walls or the boxes; false when it cannot fit.
    bool settle(Placement& placement) const;

private:
    struct Gap {
        int32_t lo;
        int32_t hi;
    };
    // The placement's far ends for the 16-bit lanes: an end past the 16-bit
    // range is clipped to its top and marked, since it lies beyond every start.
    struct Ends {
        std::array<int16_t, 3> clipped{};
        std::array<int16_t, 3> past{};
        void set(int axis, int16_t start, int16_t size) {
            const int32_t e = int32_t{start} + size;
            clipped[axis] = static_cast<int16_t>(e > 0x7FFF ? 0x7FFF : (e < -0x8000 ? -0x8000 : e));
            past[axis] = e > 0x7FFF ? 1 : 0;
        }
    };
    // The free run along `axis` around the placement's start among the boxes
    // that overlap it on both other axes.
    Gap gapAlong(int axis, const std::array<int16_t, 3>& start, const Ends& end) const;

    using Lanes = std::array<int16_t, capacity>;
    alignas(16) std::array<Lanes, 3> starts_;
    alignas(16) std::array<Lanes, 3> ends_;
    int count_ = 0;
};

} // namespace halvane
