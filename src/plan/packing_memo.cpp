/*
 * Serves lookups by a linear scan over a fixed ring of entries, which keep() overwrites in turn. A
 * lookup changes nothing in the memo, whereas keep() swaps storage and moves the cursor.
 */
#include "plan/packing_memo.h"

#include <algorithm>
#include <utility>

namespace halvane {

PackingMemo::Prefix PackingMemo::longestPrefix(const Start& start, std::span<Placement> placed,
                                               std::span<bool> leftOut) const {
    const Packing* best = nullptr;
    std::size_t bestLength = 0;
    for (const Packing& entry : entries_) {
        if (!entry.held || !(entry.truck == start.truck) || entry.steering != start.steering) {
            continue;
        }
        // mismatch() checks only the first range's end, so the shorter list must bound it.
        const std::size_t n = std::min(entry.from.size(), start.packs.size());
        const auto length = static_cast<std::size_t>(
            std::mismatch(entry.from.begin(), entry.from.begin() + static_cast<std::ptrdiff_t>(n),
                          start.packs.begin())
                .first -
            entry.from.begin());
        // Strict, so the lowest index wins a tie and a match of length zero leaves `best` null.
        if (length > bestLength) {
            best = &entry;
            bestLength = length;
            if (length == start.packs.size()) {
                break;
            }
        }
    }
    Prefix prefix;
    if (best == nullptr) {
        return prefix;
    }
    prefix.length = static_cast<int>(bestLength);
    for (std::size_t i = 0; i < bestLength; ++i) {
        leftOut[i] = best->leftOut[i];
        // With 5 packs matched and 2 left out, the first 3 of `packed` are copied.
        prefix.placed += best->leftOut[i] ? 0 : 1;
    }
    // The placed packs come first in placing order, which is the start's order.
    std::copy_n(best->packed.begin(), prefix.placed, placed.begin());
    return prefix;
}

void PackingMemo::keep(Packing& packing) {
    Packing& entry = entries_[oldest_];
    oldest_ = (oldest_ + 1) % capacity;
    // The caller gets the evicted entry's vectors, stale contents included, hence the cleared
    // flag.
    std::swap(entry, packing);
    entry.held = true;
    packing.held = false;
}

} // namespace halvane
