#include "plan/loaded_boxes.h"

#include "base/triple.h"

#include <algorithm>
#include <limits>

namespace halvane {

namespace {

constexpr int16_t farthest = std::numeric_limits<int16_t>::max();
constexpr int16_t nearest = std::numeric_limits<int16_t>::min();

std::array<int16_t, 3> corner(const Triple& t) {
    return {t.x, t.y, t.z};
}

} // namespace

LoadedBoxes::LoadedBoxes() {
    for (int axis = 0; axis < 3; ++axis) {
        starts_[axis].fill(farthest);
        ends_[axis].fill(nearest);
    }
}

void LoadedBoxes::append(const Placement& placement) {
    const int i = count_;
    if (i % block == 0) {
        // The lanes of a fresh block may hold boxes of an earlier load.
        for (int axis = 0; axis < 3; ++axis) {
            std::fill_n(starts_[axis].begin() + i, block, farthest);
            std::fill_n(ends_[axis].begin() + i, block, nearest);
        }
    }
    const auto start = corner(placement.location);
    const auto size = corner(placement.size);
    for (int axis = 0; axis < 3; ++axis) {
        starts_[axis][i] = start[axis];
        ends_[axis][i] = add16(start[axis], size[axis]);
    }
    ++count_;
}

LoadedBoxes::Gap LoadedBoxes::gapAlong(int axis, const std::array<int16_t, 3>& start,
                                       const Ends& end) const {
    const int o1 = (axis + 1) % 3;
    const int o2 = (axis + 2) % 3;
    const int16_t from = start[axis];
    const int16_t s1 = start[o1];
    const int16_t e1 = end.clipped[o1];
    const int16_t past1 = end.past[o1];
    const int16_t s2 = start[o2];
    const int16_t e2 = end.clipped[o2];
    const int16_t past2 = end.past[o2];
    const int16_t* qs = starts_[axis].data();
    const int16_t* qe = ends_[axis].data();
    const int16_t* qs1 = starts_[o1].data();
    const int16_t* qe1 = ends_[o1].data();
    const int16_t* qs2 = starts_[o2].data();
    const int16_t* qe2 = ends_[o2].data();
    // The highest end at or below the start, the lowest start of a box that
    // ends above it, and whether there is such a box; branch-free so that the
    // loop runs on vector lanes.
    int16_t lo = 0;
    int16_t hi = farthest;
    int16_t above = 0;
    const int used = (count_ + block - 1) / block * block;
    for (int i = 0; i < used; ++i) {
        // Masks of all ones or zeros.
        const auto overlaps = static_cast<int16_t>(
            -(((qs1[i] < e1) | past1) & (s1 < qe1[i]) & ((qs2[i] < e2) | past2) & (s2 < qe2[i])));
        const auto below = static_cast<int16_t>(-(qe[i] <= from));
        const auto under = static_cast<int16_t>(overlaps & below);
        const auto over = static_cast<int16_t>(overlaps & ~below);
        lo = std::max(lo, static_cast<int16_t>(qe[i] & under));
        hi = std::min(hi, static_cast<int16_t>((qs[i] & over) | (farthest & ~over)));
        above = static_cast<int16_t>(above | over);
    }
    Gap gap{lo, std::numeric_limits<int32_t>::max()};
    if (above != 0) {
        gap.hi = hi;
    }
    return gap;
}

bool LoadedBoxes::settle(Placement& placement) const {
    auto start = corner(placement.location);
    const auto size = corner(placement.size);
    Ends end;
    for (int axis = 0; axis < 3; ++axis) {
        end.set(axis, start[axis], size[axis]);
    }
    // Right after a slide along an axis, scanning that axis again finds the
    // same gap with the start at its floor, so the scan is skipped.
    int slid = -1;
    int axis = 0;
    while (axis < 3) {
        if (axis == slid) {
            ++axis;
            continue;
        }
        const Gap gap = gapAlong(axis, start, end);
        // Also catches a start inside a box: the gap below it is too small.
        if (size[axis] > gap.hi - gap.lo) {
            return false;
        }
        if (start[axis] > gap.lo) {
            start[axis] = static_cast<int16_t>(gap.lo);
            end.set(axis, start[axis], size[axis]);
            slid = axis;
            axis = 0; // a slide may open the way along an earlier axis
        } else {
            ++axis;
        }
    }
    placement.location = {start[0], start[1], start[2]};
    return true;
}

} // namespace halvane
