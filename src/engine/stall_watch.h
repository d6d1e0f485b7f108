#pragma once

#include <cstdint>
#include <optional>

namespace halvane {

class BinaryReader;
class BinaryWriter;

// Whether a run has stalled: its best fitness has not fallen for more than
// a limit of seconds. Without a limit it never stalls.
class StallWatch {
public:
    StallWatch() = default;
    explicit StallWatch(std::optional<double> limit) : limit_(limit) {}

    // The best fitness `seconds` into the run; true once it has not fallen
    // for more than the limit. The first call starts the watch.
    bool stalled(int32_t best, double seconds);
    // Starts over, with the next call's best as the first.
    void restart() { best_.reset(); }
    std::optional<double> limit() const { return limit_; }

    // The best so far and when it fell, for a checkpoint; the limit is the
    // resumed run's.
    void save(BinaryWriter& out) const;
    void load(BinaryReader& in);

private:
    std::optional<double> limit_;
    std::optional<int32_t> best_;
    double improved_ = 0.0; // the seconds at which the best fell last
};

} // namespace halvane
