#pragma once

#include "plan/individual.h"

namespace halvane::test {

// What the improvement phase does to each member it packs: the heuristic on
// every truck, then the HeuristicPack stamp.
inline void heuristicPackOperator(Individual& individual) {
    for (int t = 0; t < individual.tourCount(); ++t) {
        individual.tour(t).heuristicPack();
    }
    individual.kind = OperatorKind::HeuristicPack;
}

} // namespace halvane::test
