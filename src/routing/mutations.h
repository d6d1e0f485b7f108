#pragma once

#include "base/cyclic_run.h"

#include <cstdint>

namespace halvane {

class Individual;
class Random;
class Tour;

// Reverses the cyclic run a .. b of the route, then realigns.
void invert(Tour& tour, int16_t a, int16_t b);
void randomInversion(Tour& tour, Random& random);
// Rebuilds the route from the runs a .. b, e+1 .. a-1, b+1 .. e, then realigns.
void translocate(Tour& tour, int16_t a, int16_t b, int16_t e);
void randomTranslocation(Tour& tour, Random& random);

// The route mutation operators; each stamps its OperatorKind.
void inversionMutation(Individual& individual, Random& random);
void translocationMutation(Individual& individual, Random& random);
void swapMutation(Individual& individual, Random& random);
void tapMutation(Individual& individual, Random& random);

} // namespace halvane
