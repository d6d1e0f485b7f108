/*
 * Runs heuristicPack on each tour of an individual in index order, then stamps the operator kind.
 */
#include "packing/operators.h"
#include "plan/individual.h"

namespace halvane {

void heuristicPackOperator(Individual& individual) {
    for (int t = 0; t < individual.tourCount(); ++t) {
        individual.tours[static_cast<std::size_t>(t)].heuristicPack();
    }
    individual.kind = OperatorKind::HeuristicPack;
}

} // namespace halvane
