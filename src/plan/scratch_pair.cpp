#include "plan/scratch_pair.h"

#include "plan/evaluation.h"
#include "plan/load_rules.h"
#include "plan/thread_kept.h"
#include "world/world.h"

#include <algorithm>
#include <limits>

namespace halvane {

namespace {

// The thread's scratch with room for the plan's trucks.
ScratchPair::Kept& keptFor(const World& world, int trucks) {
    ScratchPair::Kept* kept = &threadKept<ScratchPair::Kept>(world);
    const auto n = static_cast<std::size_t>(trucks);
    if (kept->fitness.size() < n) {
        kept->fitness.resize(n);
        kept->changed.resize(n);
    }
    // A clock near its end starts again from stamps all 0.
    if (kept->scanned.size() < n * n || kept->clock > std::numeric_limits<uint32_t>::max() / 2) {
        kept->scanned.assign(std::max(kept->scanned.size(), n * n), 0);
        std::fill(kept->changed.begin(), kept->changed.end(), 0);
        kept->clock = 0;
    }
    return *kept;
}

} // namespace

ScratchPair::ScratchPair(Individual& plan)
    : plan_(plan), trucks_(plan.tourCount()), kept_(keptFor(plan.world(), trucks_)),
      fitness_(kept_.fitness), clock_(kept_.clock), changed_(kept_.changed),
      scanned_(kept_.scanned) {
    std::fill_n(fitness_.begin(), trucks_, 0);
    changedAll();
}

void ScratchPair::changedAll() {
    std::fill_n(changed_.begin(), trucks_, ++clock_);
}

void ScratchPair::measure(int t) {
    fitness_[index(t)] = evaluate(plan_.tour(t));
}

void ScratchPair::begin(int a, int b) {
    a_ = a;
    b_ = b;
    kept_.first.assign(plan_.tour(a));
    kept_.second.assign(plan_.tour(b));
}

void ScratchPair::keep() {
    plan_.tour(a_).assign(kept_.first);
    plan_.tour(b_).assign(kept_.second);
    changed_[index(a_)] = ++clock_;
    changed_[index(b_)] = clock_;
}

bool ScratchPair::tryKeep() {
    const int64_t before = int64_t{fitness(a_)} + fitness(b_);
    const int32_t first = evaluate(kept_.first);
    // No fitness is negative: a first truck that alone costs what both did
    // decides without the second's evaluation, the costly one where a
    // loading must be searched.
    if (first >= before) {
        return false;
    }
    const int32_t second = evaluate(kept_.second);
    if (int64_t{first} + second >= before) {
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
