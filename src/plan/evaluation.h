#pragma once

#include <cstdint>

namespace halvane {

class Individual;
class Tour;

// Loads the tour's packs in list order, charges the penalty of every pack that
// does not fit or, with masses, would take the load past the mass capacity
// (without PACKING mass is the only load), keeps the route in step with the
// load and measures it.
// Returns length + penalty. Draws no random numbers, and allocates nothing
// but, in a routed world with a pack table, the loadings it keeps.
int32_t evaluate(Tour& tour);
// Whether every pack of the tour loads as the evaluation of a routed world
// with a pack table loads it (loadWhole), the route turned round when only
// that way loads; numbers the stops first as the evaluation does.
bool loadsWhole(Tour& tour);
// Removes the route's cities whose packs are not loaded.
void dropUnservedCities(Tour& tour);
// Ranking of the population sort: lower fitness first; under PACKING equal
// fitness is decided by the per-truck extent and volume votes.
bool rankBefore(const Individual& a, const Individual& b);
int16_t packSimilarity(const Tour& a, const Tour& b);
// Hides the last n loaded packs (at least one stays); the packing inspection uses it.
void hideLast(Tour& tour, int16_t n);

} // namespace halvane
