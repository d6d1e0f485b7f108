/*
 * Sums the demand, derives the fewest trucks from it and words the message for a fleet that is too
 * small.
 */
#include "world/fleet_bound.h"

#include "world/world.h"

namespace halvane {

int64_t totalMass(const World& world) {
    int64_t sum = 0;
    for (int i = 0; i < world.getCities(); ++i) {
        sum += world.cities[static_cast<std::size_t>(i)].mass;
    }
    return sum;
}

int32_t fleetLowerBound(int64_t demand, int32_t capacity) {
    if (capacity <= 0) {
        return 0;
    }
    // Adding capacity - 1 makes the integer division round up: at capacity 50 a demand of 100
    // gives 149 / 50 = 2, and 101 gives 150 / 50 = 3.
    return static_cast<int32_t>((demand + capacity - 1) / capacity);
}

std::string fleetShortfall(const World& world, int tours) {
    const int64_t demand = totalMass(world);
    const int32_t needed = fleetLowerBound(demand, world.massCapacity);
    // Without a capacity `needed` is 0, so no message arises.
    if (tours >= needed) {
        return {};
    }
    return std::to_string(tours) + (tours == 1 ? " truck" : " trucks") + " of capacity " +
           std::to_string(world.massCapacity) + " cannot carry the demand of " +
           std::to_string(demand) + " (at least " + std::to_string(needed) +
           " are needed): the best plan leaves cities behind";
}

} // namespace halvane
