/*
 * Sends a plan through improve or, given neighbour lists, truck by truck through the granular
 * passes.
 */
#include "routing/route_passes.h"

#include "plan/individual.h"
#include "routing/granular_passes.h"
#include "routing/improvement.h"

namespace halvane {

void RoutePasses::run(Individual& individual) const {
    if (neighbours == nullptr) {
        improve(individual, settings);
        return;
    }
    for (int t = 0; t < individual.tourCount(); ++t) {
        // granularOrOpt still moves single cities when given 0, so zero has to be caught here.
        if (settings.orOpt != 0) {
            granularOrOpt(individual.tour(t), settings.orOpt, *neighbours);
        }
        if (settings.twoOpt) {
            granularTwoOpt(individual.tour(t), *neighbours);
        }
    }
}

} // namespace halvane
