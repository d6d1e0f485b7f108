#pragma once

#include <cstdint>

namespace halvane {

class NeighbourLists;
class Tour;

// 2-opt and Or-opt (runs of up to max(1, m) cities, reversed too under
// EXTOROPT) to a local optimum, trying only moves that link a city to one of
// its neighbours, with don't-look bits: a city is looked at again only after
// a move changed one of its edges. Runs never take the depot along. Draws no
// random numbers.
void granularTwoOpt(Tour& tour, const NeighbourLists& neighbours);
void granularOrOpt(Tour& tour, int16_t m, const NeighbourLists& neighbours);

} // namespace halvane
