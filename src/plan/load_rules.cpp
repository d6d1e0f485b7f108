#include "plan/load_rules.h"

#include "base/triple.h"
#include "world/world.h"

#include <algorithm>

namespace halvane {

namespace {

struct Span {
    int32_t start;
    int32_t end;
};

Span along(const Placement& p, int axis) {
    const int32_t start = component(p.location, axis);
    const int32_t size = component(p.size, axis);
    // A negative size becomes an empty range, which overlaps nothing.
    return {start, start + std::max(size, 0)};
}

// Ranges 0 to 5 and 3 to 9 share 5 - 3 = 2; ranges that only touch share 0.
int32_t shared(const Span& a, const Span& b) {
    return std::max(0, std::min(a.end, b.end) - std::max(a.start, b.start));
}

bool faces(const Placement& a, const Placement& b, int axis1, int axis2) {
    return shared(along(a, axis1), along(b, axis1)) > 0 &&
           shared(along(a, axis2), along(b, axis2)) > 0;
}

// Whether `later` lies towards the door of `earlier` or above it.
bool blocks(const Placement& later, const Placement& earlier) {
    // Axis 0 grows towards the door and axis 2 upwards; touching counts as beyond, but the faces
    // must overlap by a real area.
    return (along(later, 0).start >= along(earlier, 0).end && faces(later, earlier, 1, 2)) ||
           (along(later, 2).start >= along(earlier, 2).end && faces(later, earlier, 0, 1));
}

// Whether `top`'s base lies on `below`'s top face over a positive area; a pack
// without height has no top face.
bool restsOn(const Placement& top, const Placement& below) {
    const Span z = along(below, 2);
    return z.end > z.start && z.end == top.location.z && faces(top, below, 0, 1);
}

// An id outside the table gets -1, like a city off the route.
int16_t stopOf(const Placement& p, std::span<const int16_t> stops) {
    return p.id >= 0 && static_cast<std::size_t>(p.id) < stops.size()
               ? stops[static_cast<std::size_t>(p.id)]
               : -1;
}

} // namespace

bool isSupported(const Placement& placement, std::span<const Placement> loaded, int share) {
    if (placement.location.z == 0) {
        return true;
    }
    const Span x = along(placement, 0);
    const Span y = along(placement, 1);
    const int64_t base = int64_t{x.end - x.start} * (y.end - y.start);
    // Loaded packs do not overlap, so the top faces at one height are apart.
    int64_t resting = 0;
    for (const Placement& below : loaded) {
        const Span z = along(below, 2);
        // Only tops exactly at the pack's underside carry it; a pack without height does not
        // count.
        if (z.end == placement.location.z && z.end > z.start) {
            resting += int64_t{shared(x, along(below, 0))} * shared(y, along(below, 1));
        }
    }
    // Multiplying out avoids rounding: 60 resting of a base of 100 at share 70 gives 6000 < 7000,
    // so it fails. An empty base passes.
    return resting * 100 >= base * share;
}

bool keepsFragility(const Placement& placement, std::span<const Placement> loaded,
                    const World& world) {
    // Only a pack table marks packs fragile.
    if (!world.severalPacks()) {
        return true;
    }
    const bool fragile = world.fragile(placement.id);
    return std::none_of(loaded.begin(), loaded.end(), [&](const Placement& other) {
        return fragile ? !world.fragile(other.id) && restsOn(other, placement)
                       : world.fragile(other.id) && restsOn(placement, other);
    });
}

bool keepsDeliveryOrder(const Placement& placement, std::span<const Placement> loaded,
                        std::span<const int16_t> stops) {
    const int16_t stop = stopOf(placement, stops);
    // A pack off the route has no stop to be unloaded at.
    if (stop < 0) {
        return false;
    }
    return std::none_of(loaded.begin(), loaded.end(), [&](const Placement& other) {
        // Both directions are checked, since the new pack may block an earlier stop or be blocked
        // by a later one. Equal stops never conflict.
        const int16_t otherStop = stopOf(other, stops);
        return (otherStop < stop && blocks(placement, other)) ||
               (otherStop > stop && blocks(other, placement));
    });
}

void sortLastStopFirst(std::vector<Placement>& packs, int count, std::span<const int16_t> stops) {
    // Straight insertion: at most 128 packs, and it allocates nothing.
    for (int i = 1; i < count; ++i) {
        const Placement pack = packs[static_cast<std::size_t>(i)];
        const int16_t stop = stopOf(pack, stops);
        int j = i;
        // The strict comparison keeps packs of one stop in list order: stops 1, 3, -1, 3 become 3,
        // 3, 1, -1, with packs off the route last.
        while (j > 0 && stopOf(packs[static_cast<std::size_t>(j - 1)], stops) < stop) {
            packs[static_cast<std::size_t>(j)] = packs[static_cast<std::size_t>(j - 1)];
            --j;
        }
        packs[static_cast<std::size_t>(j)] = pack;
    }
}

} // namespace halvane
