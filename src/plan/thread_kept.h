#pragma once

#include "world/world.h"

#include <cstdint>
#include <memory>

namespace halvane {

// An object of the calling thread built for the world, T(world), kept from
// call to call so that its buffers stop allocating once warm, and built anew
// when another world, or the same one with other switches or counts (of
// packs too), asks.
template <typename T> T& threadKept(const World& world) {
    struct Key {
        const World* world = nullptr;
        uint32_t flags = 0;
        int cities = 0;
        int trucks = 0;
        int packs = 0;
        bool operator==(const Key&) const = default;
    };
    thread_local Key key;
    thread_local std::unique_ptr<T> kept;
    const Key now{&world, world.getFlags(), world.getCities(), world.getTrucks(),
                  world.packIdCount()};
    if (!kept || !(key == now)) {
        kept.reset();
        kept = std::make_unique<T>(world);
        key = now;
    }
    return *kept;
}

} // namespace halvane
