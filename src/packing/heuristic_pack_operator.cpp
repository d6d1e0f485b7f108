#include "engine/individual.h"
#include "packing/operators.h"

namespace halvane {

void heuristicPackOperator(Individual& individual) {
    for (int t = 0; t < individual.tourCount(); ++t) {
        individual.tours[static_cast<std::size_t>(t)].heuristicPack();
    }
    individual.kind = OperatorKind::HeuristicPack;
}

} // namespace halvane
