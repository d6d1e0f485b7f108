#pragma once

#include <cstdint>

namespace halvane {

class Individual;
class Random;
class Tour;

// Exchanges two packs; each list position keeps its start location.
void swapPacks(Tour& tour, int16_t i, int16_t j);
void invertPacks(Tour& tour, int16_t a, int16_t b);
// Whole placements move, start locations with them.
void translocatePacks(Tour& tour, int16_t a, int16_t b, int16_t e);
void mixPacks(Tour& tour, Random& random);

// The packing operators; each stamps its OperatorKind.
void orientationMutation(Individual& individual, Random& random);
void locationMutation(Individual& individual, Random& random);
void swapAssignMutation(Individual& individual, Random& random);
void invertAssignMutation(Individual& individual, Random& random);
void translocAssignMutation(Individual& individual, Random& random);
void heuristicMutation(Individual& individual, Random& random);
void mixer(Individual& individual, Random& random);

} // namespace halvane
