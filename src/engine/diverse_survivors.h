#pragma once

namespace halvane {

class Population;

// Under Diversity N in a routing world: of the members of a population sorted
// best first, the best and the maxIndividuals - 1 others of the least biased
// rank survive, moved to the front in their order. A member's biased rank is
// its place by fitness plus (1 - 4 / members) times its place by distance to
// the others, the mean broken-pairs distance to its N nearest members (the
// cities whose successor on one plan's route is neither neighbour on the
// other's), largest first; ties go to the better place. A member at distance
// 0 from a better one, the same routes, comes after every other. A population of at
// most maxIndividuals stays as it is. Draws no random numbers.
void chooseDiverseSurvivors(Population& population, int nearest);

} // namespace halvane
