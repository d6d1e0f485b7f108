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

void GrowingLanes::makeRoom(int n, int kept) {
    const auto room = lanes_[0].size();
    if (static_cast<std::size_t>(n) <= room) {
        return;
    }
    const std::size_t grown = std::max(2 * room, static_cast<std::size_t>(n));
    for (std::vector<int16_t>& lane : lanes_) {
        std::vector<int16_t> longer(grown);
        std::copy_n(lane.begin(), kept, longer.begin());
        lane.swap(longer);
    }
}

WorldBoxes::WorldBoxes(int cities) {
    if (cities <= InlineLanes::room) {
        small_ = std::make_unique<SmallLoadedBoxes>();
    }
}

WorldBoxes::WorldBoxes(const WorldBoxes& other)
    : small_(other.small_ ? std::make_unique<SmallLoadedBoxes>(*other.small_) : nullptr),
      large_(other.large_) {}

WorldBoxes& WorldBoxes::operator=(const WorldBoxes& other) {
    if (this == &other) {
        return *this;
    }
    if (!other.small_) {
        small_.reset();
    } else if (small_) {
        *small_ = *other.small_;
    } else {
        small_ = std::make_unique<SmallLoadedBoxes>(*other.small_);
    }
    large_ = other.large_;
    return *this;
}

template <typename Lanes> void BasicLoadedBoxes<Lanes>::append(const Placement& placement) {
    const int i = count_;
    if (i % block == 0) {
        lanes_.makeRoom(i + block, i);
        // The lanes of a fresh block may hold packs of an earlier load.
        for (int axis = 0; axis < 3; ++axis) {
            std::fill_n(starts(axis) + i, block, farthest);
            std::fill_n(ends(axis) + i, block, nearest);
        }
    }
    const auto start = corner(placement.location);
    const auto size = corner(placement.size);
    for (int axis = 0; axis < 3; ++axis) {
        starts(axis)[i] = start[axis];
        ends(axis)[i] = add16(start[axis], size[axis]);
    }
    ++count_;
}

template <typename Lanes>
typename BasicLoadedBoxes<Lanes>::Gap
BasicLoadedBoxes<Lanes>::gapAlong(int axis, const std::array<int16_t, 3>& start,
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
    const int16_t* qs = starts(axis);
    const int16_t* qe = ends(axis);
    const int16_t* qs1 = starts(o1);
    const int16_t* qe1 = ends(o1);
    const int16_t* qs2 = starts(o2);
    const int16_t* qe2 = ends(o2);
    // The highest end at or below the start, the lowest start of a pack that
    // ends above it, and whether there is such a pack; branch-free so that the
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

template <typename Lanes> bool BasicLoadedBoxes<Lanes>::settle(Placement& placement) const {
    auto start = corner(placement.location);
    if (!settleAt(start, corner(placement.size))) {
        return false;
    }
    placement.location = {start[0], start[1], start[2]};
    return true;
}

template <typename Lanes>
bool BasicLoadedBoxes<Lanes>::settleAt(std::array<int16_t, 3>& start,
                                       const std::array<int16_t, 3>& size) const {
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
        // Also catches a start inside a pack: the gap below it is too small.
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
    return true;
}

template <typename Lanes>
inline bool BasicLoadedBoxes<Lanes>::overlapsAcross(int i, int axis,
                                                    const std::array<int16_t, 3>& start,
                                                    const std::array<int16_t, 3>& size) const {
    const auto k = static_cast<std::size_t>(i);
    // Both axes written out, so that the lanes are read at fixed offsets.
    const auto across = [&](std::size_t on) {
        return starts(on)[k] < start[on] + size[on] && start[on] < ends(on)[k];
    };
    return across(static_cast<std::size_t>((axis + 1) % 3)) &&
           across(static_cast<std::size_t>((axis + 2) % 3));
}

// The first slide runs along x from the start: it fails when the lowest pack
// above leaves less than the size over the highest floor below.
template <typename Lanes>
inline bool BasicLoadedBoxes<Lanes>::stopsFirstSlide(const FaceStart& from,
                                                     const std::array<int16_t, 3>& start,
                                                     const std::array<int16_t, 3>& size) const {
    if (from.over < 0 || !overlapsAcross(from.over, 0, start, size) ||
        ends(0)[static_cast<std::size_t>(from.over)] <= start[0]) {
        return false;
    }
    int32_t floor = 0;
    if (from.under >= 0 && overlapsAcross(from.under, 0, start, size)) {
        const int16_t e = ends(0)[static_cast<std::size_t>(from.under)];
        if (e <= start[0]) {
            floor = std::max<int32_t>(floor, e);
        }
    }
    return size[0] > starts(0)[static_cast<std::size_t>(from.over)] - floor;
}

// Pack i starts below the size on both other axes and reaches past the start
// there, so every later slide along `axis` meets it: the settling pack never
// passes its far end, which lies above `bound`.
template <typename Lanes>
inline bool
BasicLoadedBoxes<Lanes>::holdsAbove(int i, int axis, const std::array<int16_t, 3>& start,
                                    const std::array<int16_t, 3>& size, int16_t bound) const {
    const auto k = static_cast<std::size_t>(i);
    const auto a = static_cast<std::size_t>(axis);
    if (ends(a)[k] > start[a] || ends(a)[k] <= bound) {
        return false;
    }
    const auto below = [&](std::size_t on) {
        return starts(on)[k] < size[on] && start[on] < ends(on)[k];
    };
    return below(static_cast<std::size_t>((axis + 1) % 3)) &&
           below(static_cast<std::size_t>((axis + 2) % 3));
}

template <typename Lanes>
void BasicLoadedBoxes<Lanes>::findFirstSlideStop(FaceStart& from,
                                                 const std::array<int16_t, 3>& start,
                                                 const std::array<int16_t, 3>& size) const {
    int32_t lo = 0;
    int32_t hi = std::numeric_limits<int32_t>::max();
    int under = -1;
    int over = -1;
    for (int i = 0; i < count_; ++i) {
        if (!overlapsAcross(i, 0, start, size)) {
            continue;
        }
        const auto k = static_cast<std::size_t>(i);
        if (ends(0)[k] <= start[0]) {
            if (ends(0)[k] > lo) {
                lo = ends(0)[k];
                under = i;
            }
        } else if (starts(0)[k] < hi) {
            hi = starts(0)[k];
            over = i;
        }
    }
    if (over >= 0 && size[0] > hi - lo) {
        from.under = static_cast<int16_t>(under);
        from.over = static_cast<int16_t>(over);
    }
}

template <typename Lanes>
template <typename Holds>
int BasicLoadedBoxes<Lanes>::firstBox(Holds holds) const {
    const int used = (count_ + block - 1) / block * block;
    // A block of lanes at once; empty lanes hold nothing.
    for (int base = 0; base < used; base += block) {
        std::array<int16_t, block> hit{};
        int16_t any = 0;
        for (int j = 0; j < block; ++j) {
            hit[static_cast<std::size_t>(j)] = static_cast<int16_t>(-int{holds(base + j)});
            any = static_cast<int16_t>(any | hit[static_cast<std::size_t>(j)]);
        }
        if (any == 0) {
            continue;
        }
        for (int j = 0; j < block; ++j) {
            if (hit[static_cast<std::size_t>(j)] != 0) {
                return base + j;
            }
        }
    }
    return -1;
}

template <typename Lanes>
bool BasicLoadedBoxes<Lanes>::findFloor(FaceStart& from, const std::array<int16_t, 3>& start,
                                        const std::array<int16_t, 3>& size,
                                        const std::array<int16_t, 3>& settled,
                                        const std::array<int16_t, 3>& limit) const {
    for (int axis = 0; axis < 3; ++axis) {
        const auto a = static_cast<std::size_t>(axis);
        // A floor above the bound holds the settled start above it as well.
        if (settled[a] <= limit[a]) {
            continue;
        }
        const auto o1 = static_cast<std::size_t>((axis + 1) % 3);
        const auto o2 = static_cast<std::size_t>((axis + 2) % 3);
        const int16_t* qe = ends(a);
        const int16_t* qs1 = starts(o1);
        const int16_t* qe1 = ends(o1);
        const int16_t* qs2 = starts(o2);
        const int16_t* qe2 = ends(o2);
        // holdsAbove() on the lanes.
        const int i = firstBox([&](int k) {
            return int{qe[k] <= start[a]} & (limit[a] < qe[k]) & (qs1[k] < size[o1]) &
                   (start[o1] < qe1[k]) & (qs2[k] < size[o2]) & (start[o2] < qe2[k]);
        });
        if (i >= 0) {
            from.floor = static_cast<int16_t>(i);
            from.floorAxis = static_cast<int16_t>(axis);
            return true;
        }
    }
    return false;
}

// While the start stays on the face its coordinate along the face axis stays
// too (the face pack lies beneath it), so a start past the bound there cannot
// settle within it unless it slides off the face. Sliding off along axis o
// needs a drop of the whole size below the face pack's start: impossible
// against the wall, or past a pack beneath it that overlaps the settling pack on
// the face axis (whose coordinate is fixed meanwhile) and, starting below the
// size, on the third axis whatever way it slides.
template <typename Lanes>
inline bool BasicLoadedBoxes<Lanes>::pinnedOnFace(const FaceStart& from,
                                                  const std::array<int16_t, 3>& start,
                                                  const std::array<int16_t, 3>& size,
                                                  const std::array<int16_t, 3>& limit) const {
    const auto a = static_cast<std::size_t>(from.faceAxis);
    if (start[a] <= limit[a]) {
        return false;
    }
    const auto f = static_cast<std::size_t>(from.face);
    for (std::size_t side = 0; side < 2; ++side) {
        const auto o = (a + 1 + side) % 3;
        const auto t = (a + 2 - side) % 3;
        // The face pack lies across the start on this axis unless it is flat.
        if (start[o] >= ends(o)[f]) {
            return false;
        }
        if (start[o] < size[o]) {
            continue; // the wall
        }
        const int pin = from.pins[side];
        if (pin < 0) {
            return false;
        }
        const auto k = static_cast<std::size_t>(pin);
        if (!(ends(o)[k] <= start[o] && start[o] - size[o] < ends(o)[k] &&
              starts(a)[k] < start[a] + size[a] && start[a] < ends(a)[k] &&
              starts(t)[k] < size[t] && start[t] < ends(t)[k])) {
            return false;
        }
    }
    return true;
}

template <typename Lanes>
bool BasicLoadedBoxes<Lanes>::findPins(FaceStart& from, const std::array<int16_t, 3>& start,
                                       const std::array<int16_t, 3>& size) const {
    const auto a = static_cast<std::size_t>(from.faceAxis);
    for (std::size_t side = 0; side < 2; ++side) {
        const auto o = (a + 1 + side) % 3;
        const auto t = (a + 2 - side) % 3;
        if (start[o] < size[o]) {
            continue;
        }
        const int16_t* qeo = ends(o);
        const int16_t* qsa = starts(a);
        const int16_t* qea = ends(a);
        const int16_t* qst = starts(t);
        const int16_t* qet = ends(t);
        const int16_t drop = static_cast<int16_t>(start[o] - size[o]);
        const int16_t top = static_cast<int16_t>(start[a] + size[a]);
        const int pin = firstBox([&](int k) {
            return int{qeo[k] <= start[o]} & (drop < qeo[k]) & (qsa[k] < top) &
                   (start[a] < qea[k]) & (qst[k] < size[t]) & (start[t] < qet[k]);
        });
        if (pin < 0) {
            return false;
        }
        from.pins[side] = static_cast<int16_t>(pin);
    }
    return true;
}

template <typename Lanes>
bool BasicLoadedBoxes<Lanes>::settleFromFace(Placement& placement, const Triple& reach,
                                             FaceStart& from) const {
    const auto f = static_cast<std::size_t>(from.face);
    const auto a = static_cast<std::size_t>(from.faceAxis);
    std::array<int16_t, 3> start{starts(0)[f], starts(1)[f], starts(2)[f]};
    start[a] = ends(a)[f];
    const std::array<int16_t, 3> size{placement.size.x, placement.size.y, placement.size.z};
    // The highest start on each axis that keeps within the reach.
    const std::array<int16_t, 3> bound{static_cast<int16_t>(reach.x - size[0]),
                                       static_cast<int16_t>(reach.y - size[1]),
                                       static_cast<int16_t>(reach.z - size[2])};
    if (stopsFirstSlide(from, start, size)) {
        return false;
    }
    if (from.floor >= 0 && holdsAbove(from.floor, from.floorAxis, start, size,
                                      bound[static_cast<std::size_t>(from.floorAxis)])) {
        return false;
    }
    if (pinnedOnFace(from, start, size, bound)) {
        return false;
    }
    auto rest = start;
    if (!settleAt(rest, size)) {
        findFirstSlideStop(from, start, size);
        return false;
    }
    if (rest[0] > bound[0] || rest[1] > bound[1] || rest[2] > bound[2]) {
        if (!from.barren) {
            from.barren = !findFloor(from, start, size, rest, bound) &&
                          !(start[a] > bound[a] && findPins(from, start, size));
        }
        return false;
    }
    placement.location = {rest[0], rest[1], rest[2]};
    return true;
}

// Only the public members: the helpers stay for the compiler to inline
// where they are used once, as they would in a class of its own.
template void BasicLoadedBoxes<InlineLanes>::append(const Placement& placement);
template bool BasicLoadedBoxes<InlineLanes>::settle(Placement& placement) const;
template bool BasicLoadedBoxes<InlineLanes>::settleFromFace(Placement& placement,
                                                            const Triple& reach,
                                                            FaceStart& from) const;
template void BasicLoadedBoxes<GrowingLanes>::append(const Placement& placement);
template bool BasicLoadedBoxes<GrowingLanes>::settle(Placement& placement) const;
template bool BasicLoadedBoxes<GrowingLanes>::settleFromFace(Placement& placement,
                                                             const Triple& reach,
                                                             FaceStart& from) const;

} // namespace halvane
