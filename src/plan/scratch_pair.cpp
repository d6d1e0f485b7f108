#include "plan/scratch_pair.h"

#include "plan/evaluation.h"
#include "plan/load_rules.h"
#include "world/world.h"

namespace halvane {

void ScratchPair::measure(int t) {
    fitness_[index(t)] = evaluate(plan_.tour(t));
}

void ScratchPair::begin(int a, int b) {
    a_ = a;
    b_ = b;
    tours_[0].assign(plan_.tour(a));
    tours_[1].assign(plan_.tour(b));
}

void ScratchPair::keep() {
    plan_.tour(a_).assign(tours_[0]);
    plan_.tour(b_).assign(tours_[1]);
    changed_[index(a_)] = ++clock_;
    changed_[index(b_)] = clock_;
}

bool ScratchPair::tryKeep() {
    const int32_t first = evaluate(tours_[0]);
    const int32_t second = evaluate(tours_[1]);
    if (int64_t{first} + second >= int64_t{fitness(a_)} + fitness(b_)) {
        return false;
    }
    keep();
    fitness_[index(a_)] = first;
    fitness_[index(b_)] = second;
    // An evaluated tour evaluated again gives its fitness again and stays as
    // it is, but under DELIVERY: a pack left behind there loses its stop
    // with its city, and the next evaluation moves it in the loading order.
    if (deliveryApplies(plan_.world().getFlags())) {
        measure(a_);
        measure(b_);
    }
    return true;
}

} // namespace halvane
