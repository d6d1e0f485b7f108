#include "plan/scratch_pair.h"

#include "plan/evaluation.h"
#include "plan/individual.h"
#include "plan/load_rules.h"
#include "world/world.h"

namespace halvane {

void ScratchPair::keep(Individual& plan, int a, int b) const {
    plan.tour(a).assign(tours_[0]);
    plan.tour(b).assign(tours_[1]);
}

bool ScratchPair::keepIfFitter(Individual& plan, int a, int b, int64_t before) {
    fitness_ = {evaluate(tours_[0]), evaluate(tours_[1])};
    if (int64_t{fitness_[0]} + fitness_[1] >= before) {
        return false;
    }
    keep(plan, a, b);
    // An evaluated tour evaluated again gives its fitness again and stays as
    // it is, but under DELIVERY: a pack left behind there loses its stop
    // with its city, and the next evaluation moves it in the loading order.
    if (deliveryApplies(plan.world().getFlags())) {
        fitness_ = {evaluate(plan.tour(a)), evaluate(plan.tour(b))};
    }
    return true;
}

} // namespace halvane
