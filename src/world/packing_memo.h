#pragma once

#include "base/placement.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace halvane {

// The heuristic's last packings by what they started from. The heuristic is
// a function of its packs, its truck and the switches that steer it, and a
// good parent's trucks are packed again and again as it is picked, so a
// repeat costs a lookup. The world keeps one for all its cargoes and threads;
// a lookup gives what a full packing gives, so runs stay the same for every
// thread count whatever the memo holds.
class PackingMemo {
public:
    // Enough for the repeats of several generations of a full population.
    static constexpr std::size_t capacity = 256;

    // What a packing starts from: `steering` holds the switches that steer it.
    struct Start {
        Triple truck;
        uint32_t steering;
        std::span<const Placement> packs;
    };

    // Writes the packs as the packing from `start` left them, and its extent;
    // false when none is kept.
    bool find(const Start& start, std::span<Placement> packed, Triple& extent) const;
    // Keeps the packing, replacing the oldest one kept.
    void keep(const Start& start, std::span<const Placement> packed, const Triple& extent);

private:
    struct Entry {
        uint64_t hash = 0;
        Triple truck{};
        uint32_t steering = 0;
        std::vector<Placement> from;
        std::vector<Placement> packed;
        Triple extent{};
        bool kept = false;
    };

    static uint64_t hashOf(const Start& start);
    static bool startsFrom(const Entry& entry, uint64_t hash, const Start& start);

    mutable std::mutex mutex_;
    std::array<Entry, capacity> entries_{};
    std::size_t oldest_ = 0;
};

} // namespace halvane
