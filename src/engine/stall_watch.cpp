#include "engine/stall_watch.h"

namespace halvane {

bool StallWatch::stalled(int32_t best, double seconds) {
    if (!best_ || best < *best_) {
        best_ = best;
        improved_ = seconds;
    }
    return limit_ && seconds - improved_ > *limit_;
}

} // namespace halvane
