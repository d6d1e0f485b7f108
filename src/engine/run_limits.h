#pragma once

#include <cstdint>
#include <optional>

namespace halvane {

class World;

// When a run of generations ends, besides the world stopping itself: after a
// number of generations of population 0, once the best fitness is at most a
// target, once the seconds are used up, or once the best fitness has not
// fallen for `stall` seconds (checked after each generation, so the
// generation in progress always finishes). The batch runner and the
// Python module stop their runs by these same rules.
struct RunLimits {
    std::optional<int32_t> generations;
    std::optional<double> target;
    std::optional<double> seconds;
    std::optional<double> stall = std::nullopt;

    // Makes the world's StopAtGeneration the generation limit, so that the
    // world stops where the limit does.
    void applyTo(World& world) const;
    // Whether another generation is due.
    bool another(const World& world) const;
    // Whether `elapsed` seconds use up the time.
    bool outOfTime(double elapsed) const { return seconds && elapsed > *seconds; }
};

} // namespace halvane
