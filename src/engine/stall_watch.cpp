/*
 * Remembers the lowest fitness and when it came, and measures the stall from there.
 */
#include "engine/stall_watch.h"

#include "base/binary_stream.h"

namespace halvane {

bool StallWatch::stalled(int32_t best, double seconds) {
    if (!best_ || best < *best_) {
        best_ = best;
        improved_ = seconds;
    }
    // With limit 10 and a fall at 5, 15 is not yet stalled.
    return limit_ && seconds - improved_ > *limit_;
}

void StallWatch::save(BinaryWriter& out) const {
    out.putOptional(best_);
    out.put(improved_);
}

void StallWatch::load(BinaryReader& in) {
    in.getOptional(best_);
    in.get(improved_);
}

} // namespace halvane
