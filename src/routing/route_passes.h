#pragma once

#include <cstdint>

namespace halvane {

class Individual;
class NeighbourLists;

// The route passes of the improvement phase for one plan: Or-opt with runs of
// up to orOpt cities (none for 0), then 2-opt; with neighbour lists (GRANULAR)
// their granular forms, each to a local optimum.
struct RoutePasses {
    int16_t orOpt = 0;
    bool twoOpt = false;
    const NeighbourLists* neighbours = nullptr;

    void run(Individual& individual) const;
};

} // namespace halvane
