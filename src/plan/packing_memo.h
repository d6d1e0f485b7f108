#pragma once

#include "base/placement.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace halvane {

class BinaryReader;
class BinaryWriter;

// The heuristic's last packings by what they started from. The heuristic
// places the packs one by one, each by the packs before it, its truck and
// the switches that steer it; a good parent's trucks are packed again and
// again as it is picked, and a child's often start with the same packs, so
// the packs of the longest start alike are placed as before. It gives what a
// full packing gives, so runs stay the same whatever it holds. It is only
// read while packings run side by side; what they placed anew is kept after.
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
    // A packing: its start and the packs as it left them. `held` tells
    // whether there is one; the vectors keep their room from one to the next.
    struct Packing {
        bool held = false;
        Triple truck{};
        uint32_t steering = 0;
        std::vector<Placement> from;
        std::vector<Placement> packed;
        std::vector<bool> leftOut;

        friend bool operator==(const Packing&, const Packing&) = default;
    };

    // The longest prefix of the start's packs that a kept packing started
    // with, under the same truck and switches: writes the packs it placed
    // among them as it placed them into `placed`, and which of them it left
    // out into `leftOut`.
    Prefix longestPrefix(const Start& start, std::span<Placement> placed,
                         std::span<bool> leftOut) const;
    // Keeps a packing placed anew, replacing the oldest one kept: the packs as
    // it left them (the placed ones first, in placing order) and which packs
    // of the start it left out. It takes over the packing's storage, so
    // `packing` holds none afterwards.
    void keep(Packing& packing);

    // Every packing kept, in its slot, and which is the oldest.
    void save(BinaryWriter& out) const;
    void load(BinaryReader& in);

    // Memos that hold the same packings in the same order answer alike.
    friend bool operator==(const PackingMemo&, const PackingMemo&) = default;

private:
    std::array<Packing, capacity> entries_{};
    std::size_t oldest_ = 0;
};

} // namespace halvane
