#pragma once

#include "base/placement.h"

#include <array>
#include <cstdint>
#include <shared_mutex>
#include <span>
#include <vector>

namespace halvane {

// The heuristic's last packings by what they started from. The heuristic
// places the packs one by one, each by the packs before it, its truck and
// the switches that steer it; a good parent's trucks are packed again and
// again as it is picked, and a child's often start with the same packs, so
// the packs of the longest start alike are placed as before. The world keeps
// one for all its cargoes and threads; it gives what a full packing gives,
// so runs stay the same for every thread count whatever the memo holds.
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
    // The first `length` packs of a start, of which `placed` were loaded.
    struct Prefix {
        int length = 0;
        int placed = 0;
    };

    // The longest prefix of the start's packs that a kept packing started
    // with, under the same truck and switches: writes the packs it placed
    // among them as it placed them into `placed`, and which of them it left
    // out into `leftOut`.
    Prefix longestPrefix(const Start& start, std::span<Placement> placed,
                         std::span<bool> leftOut) const;
    // Keeps the packing, replacing the oldest one kept: the packs as it left
    // them (the placed ones first, in placing order) and which packs of the
    // start it left out.
    void keep(const Start& start, std::span<const Placement> packed, std::span<const bool> leftOut);

private:
    struct Entry {
        Triple truck{};
        uint32_t steering = 0;
        std::vector<Placement> from;
        std::vector<Placement> packed;
        std::vector<bool> leftOut;
        bool kept = false;
    };

    // Lookups share it, so that the threads' packings look up side by side.
    mutable std::shared_mutex mutex_;
    std::array<Entry, capacity> entries_{};
    std::size_t oldest_ = 0;
};

} // namespace halvane
