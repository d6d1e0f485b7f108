#pragma once

#include "plan/local_optimum.h"

namespace halvane {

class Individual;
class NeighbourLists;

// The route passes of the improvement phase for one plan: Or-opt with runs of
// up to settings.orOpt cities (none for 0), then 2-opt; with neighbour lists
// (GRANULAR) their granular forms, each to a local optimum. Under DELIVERY a
// truck's passes are undone when they raise its length plus penalties.
struct RoutePasses {
    ImprovementSettings settings;
    const NeighbourLists* neighbours = nullptr;
    // Focus: the granular passes keep the route they leave as the tour's local
    // optimum, and a later call, on that tour or a copy changed since, looks
    // first only at the cities whose neighbours on the route changed.
    bool focused = false;
    // ThreeOpt: the granular passes end with sequential 3-opt moves.
    bool threeOpt = false;

    void run(Individual& individual) const;
};

} // namespace halvane
