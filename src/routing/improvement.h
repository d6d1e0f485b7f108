#pragma once

#include "plan/local_optimum.h"

#include <cstdint>

namespace halvane {

class Individual;
class Tour;
class World;

// One pass moving runs of k + 1 cities (reversed too under EXTOROPT).
void orOpt(Tour& tour, int16_t k);
// One pass of reversals.
void twoOpt(Tour& tour);
// For every truck: orOpt with k = m-1 down to 0. Draws no random numbers.
void orOptStep(Individual& individual, int16_t m);
void twoOptStep(Individual& individual);

// The world's OrOpt, TWOOPT, EXTOROPT and distance table.
ImprovementSettings improvementSettings(const World& world);
// The same moves as the orOpt passes with k = orOpt-1 .. 0 and then twoOpt,
// but weighs only the moves the tour's local optimum leaves open, and keeps
// the route as the new local optimum when no move is left. Draws nothing.
void improve(Tour& tour, const ImprovementSettings& settings);
// improve on every truck.
void improve(Individual& individual, const ImprovementSettings& settings);

} // namespace halvane
