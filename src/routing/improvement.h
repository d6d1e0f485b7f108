#pragma once

#include "plan/local_optimum.h"

#include <cstdint>

namespace halvane {

class Tour;
class World;

// The world's OrOpt, TWOOPT, EXTOROPT and distance table.
ImprovementSettings improvementSettings(const World& world);
// Or-opt passes moving runs of k + 1 cities (reversed too under EXTOROPT)
// with k = orOpt-1 .. 0, then under twoOpt a pass of reversals, but weighs
// only the moves the tour's local optimum leaves open, and keeps the route as
// the new local optimum when no move is left. Draws nothing.
void improve(Tour& tour, const ImprovementSettings& settings);

} // namespace halvane
