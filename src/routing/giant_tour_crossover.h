#pragma once

#include "routing/customer_packs.h"
#include "routing/route_split.h"

#include <cstdint>
#include <vector>

namespace halvane {

class Individual;
class Random;

// The crossover of whole fleets. Each parent's routes are joined into one
// giant tour, the routes in the order of their cities' mean angle round the
// depot, so that both parents list nearby routes alike; an order crossover
// keeps a run of the first parent's giant tour in place and fills the rest
// with the other customers in the mate's order after it; the result is split
// into routes within the mass capacity at the least length (RouteSplit), one
// a truck, the trucks left over empty. A customer moves with its packs. The
// scratch is reused: an object serves one thread.
class GiantTourCrossover {
public:
    // Whether the world lets the crossover apply: ROUTING without PACKING, a
    // fleet (where a truck may stay empty and a route serve one city) of two
    // trucks or more.
    static bool applies(const Individual& child);
    // Rebuilds `child` (a copy of the first parent) from its giant tour and
    // the mate's; leaves it as it is when no split fits the fleet. Draws the
    // run's two ends.
    void cross(Individual& child, const Individual& mate, Random& random);

private:
    void giantTourOf(const Individual& parent, std::vector<int16_t>& giant);
    void orderCrossover(Random& random);

    RouteSplit split_;
    CustomerPacks packs_;
    std::vector<int16_t> routeOrder_;
    std::vector<double> angles_;
    std::vector<uint32_t> mark_; // a city's stamp: listed in the giant tour being built
    uint32_t stamp_ = 0;
    std::vector<int16_t> own_, other_, merged_;
    std::vector<int64_t> demands_;
};

// The Split operator: the crossover above with the SEX rule of the route
// crossovers; where it does not apply, the child keeps its tours. Each
// thread has its own scratch.
void giantTourOperator(Individual& child, const Individual& mate, Random& random);

} // namespace halvane
