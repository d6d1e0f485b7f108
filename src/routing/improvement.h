#pragma once

#include <cstdint>

namespace halvane {

class Individual;
class Tour;

// One pass moving runs of k + 1 cities (reversed too under EXTOROPT).
void orOpt(Tour& tour, int16_t k);
// One pass of reversals.
void twoOpt(Tour& tour);
// For every truck: orOpt with k = m-1 down to 0. Draws no random numbers.
void orOptStep(Individual& individual, int16_t m);
void twoOptStep(Individual& individual);

} // namespace halvane
