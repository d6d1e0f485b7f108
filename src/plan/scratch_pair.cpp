#include "plan/scratch_pair.h"

#include "plan/evaluation.h"
#include "plan/individual.h"

namespace halvane {

void ScratchPair::keep(Individual& plan, int a, int b) const {
    plan.tour(a).assign(tours_[0]);
    plan.tour(b).assign(tours_[1]);
}

bool ScratchPair::keepIfFitter(Individual& plan, int a, int b, int64_t before) {
    if (int64_t{evaluate(tours_[0])} + evaluate(tours_[1]) >= before) {
        return false;
    }
    keep(plan, a, b);
    return true;
}

} // namespace halvane
