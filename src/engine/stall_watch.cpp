#include "engine/stall_watch.h"

#include "base/binary_stream.h"

namespace halvane {

bool StallWatch::stalled(int32_t best, double seconds) {
    if (!best_ || best < *best_) {
        best_ = best;
        improved_ = seconds;
    }
    return limit_ && seconds - improved_ > *limit_;
}

void StallWatch::save(BinaryWriter& out) const {
    out.put(best_.has_value());
    out.put(best_.value_or(0));
    out.put(improved_);
}

void StallWatch::load(BinaryReader& in) {
    const bool started = in.get<bool>();
    const auto best = in.get<int32_t>();
    best_ = started ? std::optional<int32_t>(best) : std::nullopt;
    in.get(improved_);
}

} // namespace halvane
