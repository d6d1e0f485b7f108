#pragma once

#include "base/random.h"
#include "params/flags.h"
#include "plan/individual.h"
#include "plan/operator_kind.h"
#include "plan/tour.h"
#include "world/world.h"

namespace halvane {

// The SEX wrapper of every crossover: it draws the truck k, and whether tour
// k of the two parents can be mixed is decided before the mixing draws anything.
template <typename CanMix, typename Mix>
void crossover(Individual& child, const Individual& mate, Random& random, OperatorKind kind,
               CanMix canMix, Mix mix) {
    const int16_t k = random.rnd(static_cast<int16_t>(child.tourCount()));
    if (child.world().testFlags(flag::SEX) && mate.sex == child.sex) {
        child.newSex(random);
        return;
    }
    Tour& own = child.tour(k);
    const Tour& other = mate.tour(k);
    if (canMix(own, other)) {
        mix(own, other);
    }
    child.kind = kind;
    child.newSex(random);
}

} // namespace halvane
