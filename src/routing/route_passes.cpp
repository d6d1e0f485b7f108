#include "routing/route_passes.h"

#include "plan/individual.h"
#include "routing/granular_passes.h"
#include "routing/improvement.h"

namespace halvane {

void RoutePasses::run(Individual& individual) const {
    if (neighbours == nullptr) {
        if (orOpt != 0) {
            orOptStep(individual, orOpt);
        }
        if (twoOpt) {
            twoOptStep(individual);
        }
        return;
    }
    for (int t = 0; t < individual.tourCount(); ++t) {
        if (orOpt != 0) {
            granularOrOpt(individual.tour(t), orOpt, *neighbours);
        }
        if (twoOpt) {
            granularTwoOpt(individual.tour(t), *neighbours);
        }
    }
}

} // namespace halvane
