/*
 * Remembers finished packings in a fixed ring of entries, so that a packing with the same truck,
 * steering and packs can be copied instead of computed again. Both lookup and storing hash the
 * start before taking the lock, which keeps the locked part short.
 */
#include "world/packing_memo.h"

#include <algorithm>

namespace halvane {

namespace {

// FNV-1a over 16-bit words.
class Hash {
public:
    void add(int32_t value) {
        // Each value goes in as two 16-bit words, the low one first.
        for (int shift = 0; shift < 32; shift += 16) {
            value_ = (value_ ^ ((static_cast<uint32_t>(value) >> shift) & 0xFFFFu)) * prime;
        }
    }
    void add(const Triple& t) {
        add(t.x);
        add(t.y);
        add(t.z);
    }
    uint64_t value() const { return value_; }

private:
    static constexpr uint64_t prime = 1099511628211u;
    uint64_t value_ = 14695981039346656037u;
};

} // namespace

uint64_t PackingMemo::hashOf(const Start& start) {
    Hash hash;
    hash.add(start.truck);
    hash.add(static_cast<int32_t>(start.steering));
    for (const Placement& p : start.packs) {
        hash.add(p.orientation);
        hash.add(p.location);
        hash.add(p.size);
        hash.add(p.id);
        hash.add(p.penalty);
    }
    return hash.value();
}

bool PackingMemo::startsFrom(const Entry& entry, uint64_t hash, const Start& start) {
    // The hash only rules out mismatches cheaply; the full comparison after it means that two
    // starts sharing a hash are never confused. The kept flag stops an unused entry from matching.
    return entry.kept && entry.hash == hash && entry.truck == start.truck &&
           entry.steering == start.steering &&
           std::equal(entry.from.begin(), entry.from.end(), start.packs.begin(), start.packs.end());
}

bool PackingMemo::find(const Start& start, std::span<Placement> packed, Triple& extent) const {
    const uint64_t hash = hashOf(start);
    const std::lock_guard lock(mutex_);
    for (const Entry& entry : entries_) {
        if (startsFrom(entry, hash, start)) {
            // The caller's span must have room for all the packs of the entry.
            std::copy(entry.packed.begin(), entry.packed.end(), packed.begin());
            extent = entry.extent;
            return true;
        }
    }
    return false;
}

void PackingMemo::keep(const Start& start, std::span<const Placement> packed,
                       const Triple& extent) {
    const uint64_t hash = hashOf(start);
    const std::lock_guard lock(mutex_);
    Entry& entry = entries_[oldest_];
    // After slot 255 the ring returns to slot 0, overwriting the entry stored longest ago.
    oldest_ = (oldest_ + 1) % capacity;
    entry.hash = hash;
    entry.truck = start.truck;
    entry.steering = start.steering;
    // Copied because the start only views the caller's packs.
    entry.from.assign(start.packs.begin(), start.packs.end());
    entry.packed.assign(packed.begin(), packed.end());
    entry.extent = extent;
    entry.kept = true;
}

} // namespace halvane
