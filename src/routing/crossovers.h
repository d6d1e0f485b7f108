#pragma once

#include <cstdint>

namespace halvane {

class Individual;
class Random;
class Tour;

// The tour operations expect both tours to hold the same cities (the same pack
// ids for packXOver) and, where a run is drawn, at least three of them.
void pmxCrossover(Tour& child, const Tour& parent, int16_t s, int16_t t);
// Draws the insertion point itself.
void orderCrossover(Tour& child, const Tour& parent, int16_t s, int16_t t, Random& random);
void cyclicCrossover(Tour& child, const Tour& parent, Random& random);
void packXOver(Tour& child, const Tour& parent, Random& random);

// The crossover operators with their SEX wrapper: they change `child` (a copy
// of the first parent) with `mate`, the second parent. When the drawn truck's
// tours do not meet the expectations above, the child keeps its tours.
void pmxOperator(Individual& child, const Individual& mate, Random& random);
void orderOperator(Individual& child, const Individual& mate, Random& random);
void cyclicOperator(Individual& child, const Individual& mate, Random& random);
void xOverOperator(Individual& child, const Individual& mate, Random& random);

} // namespace halvane
