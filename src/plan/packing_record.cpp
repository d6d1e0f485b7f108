/*
 * Writes a packing record to a stream and reads it back in the same field order, which both
 * functions must share.
 */
#include "plan/packing_record.h"

#include "base/binary_stream.h"

namespace halvane {

void PackingRecord::save(BinaryWriter& out) const {
    out.putList(packs_);
    out.putList(loaded_);
    out.putList(stops_);
    out.put(packCount_);
    out.put(loadedCount_);
    out.put(truck_);
    out.put(extent_);
    out.put(volSum_);
    out.put(massSum_);
    out.put(penalty_);
    out.put(kept_);
}

void PackingRecord::load(BinaryReader& in) {
    in.getList(packs_);
    in.getList(loaded_);
    in.getList(stops_);
    in.get(packCount_);
    in.get(loadedCount_);
    in.get(truck_);
    in.get(extent_);
    in.get(volSum_);
    in.get(massSum_);
    in.get(penalty_);
    in.get(kept_);
    // matches() compares as many placements as the counts say, so a count above its list's size
    // would read past the end.
    if (packs_.size() != static_cast<std::size_t>(packCount_) ||
        loaded_.size() != static_cast<std::size_t>(loadedCount_)) {
        in.fail();
    }
}

} // namespace halvane
