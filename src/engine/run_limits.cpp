/*
 * Applies the generation and fitness limits to the world; another() does not look at the seconds.
 */
#include "engine/run_limits.h"

#include "engine/population.h"
#include "world/world.h"

namespace halvane {

void RunLimits::applyTo(World& world) const {
    if (generations) {
        world.setStopAtGeneration(*generations);
    }
}

bool RunLimits::another(const World& world) const {
    // An unset limit never ends the run; a limit of 100 ends it once generation reaches 100.
    return world.running != 0 &&
           !(generations && world.populations[0]->generation >= *generations) &&
           !(target && world.populations[world.bestPopulation]->best <= *target);
}

} // namespace halvane
