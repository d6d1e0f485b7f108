#pragma once

#include <cstdint>

namespace halvane {

class Individual;
class Random;
class Tour;

void pmxCrossover(Tour& child, const Tour& parent, int16_t s, int16_t t);
// Draws the insertion point itself.
void orderCrossover(Tour& child, const Tour& parent, int16_t s, int16_t t, Random& random);
void cyclicCrossover(Tour& child, const Tour& parent, Random& random);
void packXOver(Tour& child, const Tour& parent, Random& random);

// The crossover operators with their SEX wrapper: they change `child` (a copy
// of the first parent) with `mate`, the second parent.
void pmxOperator(Individual& child, const Individual& mate, Random& random);
void orderOperator(Individual& child, const Individual& mate, Random& random);
void cyclicOperator(Individual& child, const Individual& mate, Random& random);
void xOverOperator(Individual& child, const Individual& mate, Random& random);

} // namespace halvane
