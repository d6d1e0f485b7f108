#include "packing/cargo.h"

#include "services/services.h"
#include "world/world.h"

#include <algorithm>
#include <array>
#include <new>

namespace halvane {

namespace {

int16_t& component(Triple& t, int axis) {
    return axis == 0 ? t.x : (axis == 1 ? t.y : t.z);
}

int16_t component(const Triple& t, int axis) {
    return axis == 0 ? t.x : (axis == 1 ? t.y : t.z);
}

int16_t end(const Placement& p, int axis) {
    return add16(component(p.location, axis), component(p.size, axis));
}

// Half-open intervals overlap when each starts before the other ends.
bool overlapsOn(const Placement& p, const Placement& q, int axis) {
    return component(p.location, axis) < end(q, axis) && component(q.location, axis) < end(p, axis);
}

Triple raisedExtent(const Triple& extent, const Placement& p) {
    return {std::max(extent.x, end(p, 0)), std::max(extent.y, end(p, 1)),
            std::max(extent.z, end(p, 2))};
}

} // namespace

void applyOrientation(Placement& placement) {
    // For each code, which of the edges (u, v, w) lies along x, y and z.
    static constexpr std::array<std::array<int, 3>, 6> edges{{
        {0, 1, 2},
        {1, 0, 2},
        {2, 1, 0},
        {0, 2, 1},
        {1, 2, 0},
        {2, 0, 1},
    }};
    // The code decodes digit by digit, which repeats every six codes; a
    // negative code is not a turn and leaves the size alone.
    if (placement.orientation > 0) {
        const auto& pick = edges[static_cast<std::size_t>(placement.orientation % 6)];
        const Triple s = placement.size;
        placement.size = {component(s, pick[0]), component(s, pick[1]), component(s, pick[2])};
    }
    placement.orientation = 0;
}

Cargo::Cargo(const World& world) : world_(&world) {
    try {
        packs.assign(static_cast<std::size_t>(world.getCities()), Placement{});
        if (world.testFlags(flag::PACKING)) {
            loaded.assign(static_cast<std::size_t>(world.getCities()), Placement{});
        }
    } catch (const std::bad_alloc&) {
        world.services().fatal("Memory is cheap, go and buy some ...");
    }
}

bool Cargo::settle(Placement& placement) const {
    int axis = 0;
    while (axis < 3) {
        const int other1 = (axis + 1) % 3;
        const int other2 = (axis + 2) % 3;
        const int16_t start = component(placement.location, axis);
        int32_t lo = 0;
        int32_t hi = 0x7FFFFFFF;
        for (int i = 0; i < loadedCount; ++i) {
            const Placement& q = loaded[static_cast<std::size_t>(i)];
            if (!overlapsOn(placement, q, other1) || !overlapsOn(placement, q, other2)) {
                continue;
            }
            const int16_t qEnd = end(q, axis);
            if (qEnd <= start) {
                lo = std::max<int32_t>(lo, qEnd);
            } else {
                hi = std::min<int32_t>(hi, component(q.location, axis));
            }
        }
        // Also catches a start inside a loaded pack: the gap below it is too small.
        if (component(placement.size, axis) > hi - lo) {
            return false;
        }
        if (start > lo) {
            component(placement.location, axis) = static_cast<int16_t>(lo);
            axis = 0; // a slide may open the way along an earlier axis
        } else {
            ++axis;
        }
    }
    return true;
}

bool Cargo::place(Placement placement) {
    applyOrientation(placement);
    if (!settle(placement)) {
        return false;
    }
    const Triple reach = raisedExtent(extent, placement);
    if (!fitsWithin(reach, truck)) {
        return false;
    }
    take(placement);
    loaded[static_cast<std::size_t>(loadedCount)] = placement;
    ++loadedCount;
    extent = reach;
    return true;
}

void Cargo::heuristicPack() {
    const auto first = packs.begin();
    const auto last = first + packCount;
    if (world().testFlags(flag::SORTORDER)) {
        // Stable, so equal penalties keep their list order on every machine.
        std::stable_sort(first, last, [](const Placement& a, const Placement& b) {
            return a.penalty > b.penalty;
        });
    }
    const bool findSupport = world().testFlags(flag::FINDSUP);
    const bool fromExtent = world().testFlags(flag::SETORIGIN);

    loadedCount = 0;
    extent = {0, 0, 0};
    std::array<bool, World::maxCities> leftOut{};

    for (int i = 0; i < packCount; ++i) {
        const Placement& pack = packs[static_cast<std::size_t>(i)];
        Triple bestExtent = truck;
        Placement best;
        bool found = false;
        // Against loaded packs under FINDSUP the later of equal extents wins;
        // otherwise the strictly smaller volume, so the earlier of equals.
        const bool supportCase = findSupport && loadedCount > 0;
        auto tryCandidate = [&](int16_t orientation, const Triple& start) {
            Placement candidate = pack;
            candidate.orientation = orientation;
            candidate.location = start;
            applyOrientation(candidate);
            if (!settle(candidate)) {
                return;
            }
            const Triple reach = raisedExtent(extent, candidate);
            if (!fitsWithin(reach, truck)) {
                return;
            }
            const bool better =
                supportCase ? fitsWithin(reach, bestExtent) : volume(reach) < volume(bestExtent);
            if (better) {
                best = candidate;
                bestExtent = reach;
                found = true;
            }
        };
        for (int16_t o = 0; o < 6; ++o) {
            if (loadedCount == 0) {
                tryCandidate(o, {0, 0, 0});
            } else if (findSupport) {
                for (int q = 0; q < loadedCount; ++q) {
                    const Placement& below = loaded[static_cast<std::size_t>(q)];
                    for (int axis = 0; axis < 3; ++axis) {
                        Triple start = below.location;
                        component(start, axis) = end(below, axis);
                        tryCandidate(o, start);
                    }
                }
            } else {
                tryCandidate(o, fromExtent ? extent : pack.location);
            }
        }
        if (found) {
            take(best);
            loaded[static_cast<std::size_t>(loadedCount)] = best;
            ++loadedCount;
            extent = bestExtent;
        } else {
            leftOut[static_cast<std::size_t>(i)] = true;
        }
    }

    // The placed packs first, in placing order, then the left-out ones as they were.
    for (int i = 0; i < packCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (leftOut[k]) {
            take(packs[k]);
            loaded[static_cast<std::size_t>(loadedCount)] = packs[k];
            ++loadedCount;
        }
        packs[k] = loaded[k];
    }
}

} // namespace halvane
