#pragma once

#include "base/placement.h"
#include "params/flags.h"

#include <cstdint>
#include <span>
#include <vector>

namespace halvane {

class World;

// The opt-in loading rules, each a test of one settled pack against the packs
// already loaded. Every coordinate is widened to 32 bits, and a pack with an
// empty or negative edge covers nothing.

// DELIVERY orders loads by the stops of a route, so it needs both halves.
inline bool deliveryApplies(uint32_t flags) {
    constexpr uint32_t all = flag::DELIVERY | flag::ROUTING | flag::PACKING;
    return (flags & all) == all;
}

// SUPPORT: a pack off the floor rests with at least `share` percent of
// its base on the top faces of loaded packs that end exactly at its height.
bool isSupported(const Placement& placement, std::span<const Placement> loaded, int share);

// FRAGILE: no pack that is not fragile rests on a fragile one, between the
// settled pack and each loaded one. A pack rests on another when its base
// lies at the other's top face and shares a positive area with it.
bool keepsFragility(const Placement& placement, std::span<const Placement> loaded,
                    const World& world);

// DELIVERY: between the settled pack and each loaded one, the one of the later
// stop lies neither towards the door (larger x, facing across y and z) nor
// above (facing across x and y) the one of the earlier stop. `stops` holds the
// stop of every city, indexed by the pack's id; a pack of a negative stop (its
// city off the route) has nowhere to be unloaded and is never accepted.
bool keepsDeliveryOrder(const Placement& placement, std::span<const Placement> loaded,
                        std::span<const int16_t> stops);

// The first `count` packs, last stop first; equal stops keep their order.
void sortLastStopFirst(std::vector<Placement>& packs, int count, std::span<const int16_t> stops);

} // namespace halvane
