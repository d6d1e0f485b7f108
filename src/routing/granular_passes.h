#pragma once

#include <cstdint>
#include <span>

namespace halvane {

class NeighbourLists;
class Tour;

// 2-opt and Or-opt (runs of up to max(1, m) cities, reversed too under
// EXTOROPT) to a local optimum, trying only moves that link a city to one of
// its neighbours, with don't-look bits: a city is looked at again only after
// a move changed one of its edges. Runs never take the depot along. Draws no
// random numbers. With `since`, an earlier route of the tour, only the cities
// whose neighbours on the route are not those on `since` (or that `since`
// lacks) are looked at first; empty, every city.
void granularTwoOpt(Tour& tour, const NeighbourLists& neighbours,
                    std::span<const int16_t> since = {});
void granularOrOpt(Tour& tour, int16_t m, const NeighbourLists& neighbours,
                   std::span<const int16_t> since = {});
// Sequential 3-opt moves (Lin and Kernighan's search to depth 3, 2-opt moves
// among them) on a closed route with a symmetric table, granular and with
// don't-look bits as above; other routes stay as they are.
void granularThreeOpt(Tour& tour, const NeighbourLists& neighbours,
                      std::span<const int16_t> since = {});

} // namespace halvane
