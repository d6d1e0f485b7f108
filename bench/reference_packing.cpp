/*
 * Packs boxes into a truck by scanning the loaded ones directly, and costs a tour from that
 * packing and its route. Both place and heuristicPack rest on settle, which slides a box toward
 * the origin; the truck's sides are checked afterwards, through the extent the box would give.
 * They share the cargo's loaded list, count and extent, which must advance together. heuristicPack
 * rewrites the packs' order and placements, while evaluate loads settled copies in the order it
 * finds.
 */
#include "reference_packing.h"

#include "base/cost.h"
#include "plan/cargo.h"
#include "plan/evaluation.h"
#include "plan/tour.h"
#include "world/world.h"

#include <algorithm>
#include <array>
#include <vector>

namespace halvane::reference {

namespace {

// In 32 bits: a far end past the 16-bit range lies outside every truck.
int32_t end(const Placement& p, int axis) {
    return int32_t{component(p.location, axis)} + component(p.size, axis);
}

// Half-open intervals overlap when each starts before the other ends.
bool overlapsOn(const Placement& p, const Placement& q, int axis) {
    return component(p.location, axis) < end(q, axis) && component(q.location, axis) < end(p, axis);
}

// The extent raised to the placement's far corner; false when that corner
// passes the truck.
bool reachWithin(const Triple& extent, const Placement& p, const Triple& truck, Triple& reach) {
    for (int axis = 0; axis < 3; ++axis) {
        const int32_t r = std::max<int32_t>(component(extent, axis), end(p, axis));
        if (r > component(truck, axis)) {
            return false;
        }
        // The cast keeps the value, since r is at most a truck side. On a false return reach may
        // be partly written, so callers use it only after true.
        component(reach, axis) = static_cast<int16_t>(r);
    }
    return true;
}

void load(Cargo& cargo, const Placement& placement) {
    cargo.take(placement);
    cargo.roomForLoads(cargo.loadedCount + 1);
    cargo.loaded[static_cast<std::size_t>(cargo.loadedCount)] = placement;
    ++cargo.loadedCount;
}

} // namespace

// On each axis, boxes overlapping on the other two bound a gap: lo is the furthest end at or
// before start, hi the nearest beginning of the rest. With start 100, ends at 40 and 70 and a box
// beginning at 160, the gap is 90: a size of 50 slides to 70, a size of 95 fails. The truck is not
// looked at here, and a failed call may leave the placement moved.
bool settle(const Cargo& cargo, Placement& placement) {
    int axis = 0;
    while (axis < 3) {
        const int other1 = (axis + 1) % 3;
        const int other2 = (axis + 2) % 3;
        const int16_t start = component(placement.location, axis);
        int32_t lo = 0;
        int32_t hi = 0x7FFFFFFF;
        for (int i = 0; i < cargo.loadedCount; ++i) {
            const Placement& q = cargo.loaded[static_cast<std::size_t>(i)];
            if (!overlapsOn(placement, q, other1) || !overlapsOn(placement, q, other2)) {
                continue;
            }
            const int32_t qEnd = end(q, axis);
            if (qEnd <= start) {
                lo = std::max<int32_t>(lo, qEnd);
            } else {
                hi = std::min<int32_t>(hi, component(q.location, axis));
            }
        }
        if (component(placement.size, axis) > hi - lo) {
            return false;
        }
        if (start > lo) {
            component(placement.location, axis) = static_cast<int16_t>(lo);
            // A slide changes which boxes overlap on the other axes, so the search starts over. It
            // ends because each slide strictly lowers a coordinate that cannot pass below 0.
            axis = 0;
        } else {
            ++axis;
        }
    }
    return true;
}

// Works on its own copy of the placement, so a refused pack leaves the cargo as it was.
bool place(Cargo& cargo, Placement placement) {
    applyOrientation(placement);
    if (!settle(cargo, placement)) {
        return false;
    }
    Triple reach;
    if (!reachWithin(cargo.extent, placement, cargo.truck, reach)) {
        return false;
    }
    load(cargo, placement);
    cargo.extent = reach;
    return true;
}

void heuristicPack(Cargo& cargo) {
    const World& world = cargo.world();
    const auto first = cargo.packs.begin();
    const auto last = first + cargo.packCount;
    if (world.testFlags(flag::SORTORDER)) {
        // Highest penalty goes first; the stable sort keeps equal penalties in their given order.
        std::stable_sort(first, last, [](const Placement& a, const Placement& b) {
            return a.penalty > b.penalty;
        });
    }
    const bool findSupport = world.testFlags(flag::FINDSUP);
    const bool fromExtent = world.testFlags(flag::SETORIGIN);

    cargo.loadedCount = 0;
    cargo.extent = {0, 0, 0};
    std::vector<bool> leftOut(static_cast<std::size_t>(cargo.packCount));

    for (int i = 0; i < cargo.packCount; ++i) {
        const Placement& pack = cargo.pack(i);
        Triple bestExtent = cargo.truck;
        Placement best;
        bool found = false;
        const bool supportCase = findSupport && cargo.loadedCount > 0;
        auto tryCandidate = [&](int16_t orientation, const Triple& start) {
            Placement candidate = pack;
            candidate.orientation = orientation;
            candidate.location = start;
            applyOrientation(candidate);
            if (!settle(cargo, candidate)) {
                return;
            }
            Triple reach;
            if (!reachWithin(cargo.extent, candidate, cargo.truck, reach)) {
                return;
            }
            // The volume test is strict, so of equal volumes the earlier candidate stays.
            const bool better =
                supportCase ? fitsWithin(reach, bestExtent) : volume(reach) < volume(bestExtent);
            if (better) {
                best = candidate;
                bestExtent = reach;
                found = true;
            }
        };
        for (int16_t o = 0; o < 6; ++o) {
            if (cargo.loadedCount == 0) {
                tryCandidate(o, {0, 0, 0});
            } else if (findSupport) {
                // Tries the three far faces of every loaded box: with 10 loaded, 30 starts for
                // each of the six orientations.
                for (int q = 0; q < cargo.loadedCount; ++q) {
                    const Placement& below = cargo.loaded[static_cast<std::size_t>(q)];
                    for (int axis = 0; axis < 3; ++axis) {
                        Triple start = below.location;
                        component(start, axis) = static_cast<int16_t>(end(below, axis));
                        tryCandidate(o, start);
                    }
                }
            } else {
                tryCandidate(o, fromExtent ? cargo.extent : pack.location);
            }
        }
        if (found) {
            load(cargo, best);
            cargo.extent = bestExtent;
        } else {
            leftOut[static_cast<std::size_t>(i)] = true;
        }
    }

    // Left-out packs go behind the placed ones: if B of A, B, C, D did not fit, the order becomes
    // A, C, D, B. Loading packs[k] before overwriting it keeps it from being lost. loadedCount
    // ends equal to packCount, so it no longer tells how many fitted, while extent covers the
    // placed packs alone.
    for (int i = 0; i < cargo.packCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (leftOut[k]) {
            load(cargo, cargo.packs[k]);
        }
        cargo.packs[k] = cargo.loaded[k];
    }
}

int32_t evaluate(Tour& tour) {
    const World& world = tour.world();
    tour.loadedCount = 0;
    tour.volSum = 0;
    tour.penalty = 0;
    tour.length = 0;
    const bool packing = world.testFlags(flag::PACKING);
    const bool routing = world.testFlags(flag::ROUTING);
    if (packing) {
        tour.extent = {0, 0, 0};
        for (int i = 0; i < tour.packCount; ++i) {
            const Placement& pack = tour.pack(i);
            if (place(tour, pack)) {
                tour.volSum += volume(pack.size);
            } else {
                tour.penalty = addCost(tour.penalty, pack.penalty);
            }
        }
    }
    if (packing && routing) {
        // Comes before the route length is added, so that the length is that of the tour this step
        // leaves.
        dropUnservedCities(tour);
    }
    if (routing) {
        tour.addRouteLength();
    }
    return addCost(tour.length, tour.penalty);
}

} // namespace halvane::reference
