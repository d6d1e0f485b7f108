/*
 * Lets a new packing reuse the beginning of an earlier one, from a ring of slots. longestPrefix()
 * reads the ring, while keep() writes at oldest_ and moves it on. The index is saved with the
 * slots, so that after a load packings are replaced in the same order.
 */
#include "plan/packing_memo.h"

#include "base/binary_stream.h"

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
        const std::size_t n = std::min(entry.from.size(), start.packs.size());
        const auto length = static_cast<std::size_t>(
            std::mismatch(entry.from.begin(), entry.from.begin() + static_cast<std::ptrdiff_t>(n),
                          start.packs.begin())
                .first -
            entry.from.begin());
        // The strict comparison lets the earliest slot win a tie and never picks an entry with
        // nothing in common, so an empty start yields an empty prefix.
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
        // With leftOut false, true, false over three packs, length is 3 and placed 2, so the first
        // two of `packed` are copied.
        prefix.placed += best->leftOut[i] ? 0 : 1;
    }
    // The placed packs come first in placing order, which is the start's order.
    std::copy_n(best->packed.begin(), prefix.placed, placed.begin());
    return prefix;
}

void PackingMemo::keep(Packing& packing) {
    Packing& entry = entries_[oldest_];
    oldest_ = (oldest_ + 1) % capacity;
    // Swapping hands the caller the replaced entry's vectors, whose room its next packing can fill
    // without allocating.
    std::swap(entry, packing);
    entry.held = true;
    packing.held = false;
}

void PackingMemo::save(BinaryWriter& out) const {
    out.put(static_cast<uint64_t>(oldest_));
    for (const Packing& entry : entries_) {
        out.put(entry.held);
        if (entry.held) {
            out.put(entry.truck);
            out.put(entry.steering);
            out.putList(entry.from);
            out.putList(entry.packed);
            out.putBits(entry.leftOut);
        }
    }
}

void PackingMemo::load(BinaryReader& in) {
    const auto oldest = in.get<uint64_t>();
    // keep() indexes entries_ with this value unchecked, so one outside the ring is refused before
    // any slot changes.
    if (oldest >= capacity) {
        in.fail();
        return;
    }
    oldest_ = static_cast<std::size_t>(oldest);
    for (Packing& entry : entries_) {
        // Equality compares the fields of empty slots too, so nothing of a former packing may
        // remain.
        entry = Packing{};
        in.get(entry.held);
        if (entry.held) {
            in.get(entry.truck);
            in.get(entry.steering);
            in.getList(entry.from);
            in.getList(entry.packed);
            in.getBits(entry.leftOut);
        }
    }
}

} // namespace halvane
