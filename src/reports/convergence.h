#pragma once

#include <cstdint>
#include <vector>

namespace halvane {

class World;

// The best population's figures after one generation.
struct ConvergencePoint {
    int32_t generation = 0;
    int32_t best = 0;
    int32_t mean = 0;
    int32_t poor = 0;
    // The time spent running since genesis when the generation ended.
    double seconds = 0.0;
};

// The figures of every generation since genesis, for the convergence chart.
class ConvergenceLog {
public:
    void clear() { points_.clear(); }
    // Adds the best population's figures unless its generation is logged
    // already; a generation below the last one starts a new log, as after a
    // genesis. Without a population nothing is added.
    void record(const World& world, double seconds = 0.0);

    const std::vector<ConvergencePoint>& points() const { return points_; }

    // At most `limit` points for drawing, evenly spread over the log and
    // always with the first and the last, so that a long run draws as fast as
    // a short one.
    std::vector<ConvergencePoint> thinned(std::size_t limit) const;
    // The same for a logarithmic axis: spread evenly over the logarithm of
    // their place in the log, so that the first generations keep their detail.
    std::vector<ConvergencePoint> thinnedLogarithmic(std::size_t limit) const;

private:
    std::vector<ConvergencePoint> points_;
};

} // namespace halvane
