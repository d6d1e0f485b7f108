#pragma once

#include "plan/local_optimum.h"
#include "plan/tour.h"
#include "routing/improvement.h"
#include "world/world.h"

#include <cstdint>

namespace halvane::test {

// The route passes weighing every move, as on a route that remembers no local
// optimum: Or-opt with k = orOpt-1 .. 0, then 2-opt under twoOpt.
inline void fullPasses(Tour& tour, const ImprovementSettings& settings) {
    tour.optimum = LocalOptimum{};
    improve(tour, settings);
}

// The full Or-opt passes with runs of up to m cities, and the full 2-opt pass,
// over the tour's world's table (runs reversed too under EXTOROPT).
inline void orOptPasses(Tour& tour, int16_t m) {
    const World& world = tour.world();
    fullPasses(tour, {m, false, world.testFlags(flag::EXTOROPT), world.distances.stamp()});
}
inline void twoOptPass(Tour& tour) {
    const World& world = tour.world();
    fullPasses(tour, {0, true, world.testFlags(flag::EXTOROPT), world.distances.stamp()});
}

} // namespace halvane::test
