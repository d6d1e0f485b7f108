/*
 * Draws a world in one pass over the cities, taking its extent, truck size and flags from the
 * world as already set, and then overwrites what the flags fix for city 0.
 */
#include "world/random_world.h"

#include "base/random.h"
#include "world/city_distance.h"
#include "world/world.h"

namespace halvane {

namespace {

int16_t randomEdge(Random& random) {
    return static_cast<int16_t>(50 + random.rnd(100));
}

// A coordinate 0 .. extent-1; an extent of 0 would divide by zero and puts the city at 0.
int16_t randomCoordinate(Random& random, int extent) {
    // Drawn before the extent is looked at, so that an extent of 0 uses up a number as well.
    const int value = random.rand();
    return static_cast<int16_t>(extent > 0 ? value % extent : 0);
}

} // namespace

void randomWorld(World& world, Random& random) {
    // A random world's packs have no masses.
    world.forgetLoads();
    const int extent = static_cast<int>(world.worldSize);
    const Triple& truck = world.getTruckSize();
    const bool both = world.testFlags(flag::PACKING) && world.testFlags(flag::ROUTING);
    world.roomForCities(world.getCities());
    for (int i = 0; i < world.getCities(); ++i) {
        City& city = world.cities[i];
        city.x = randomCoordinate(random, extent);
        city.y = randomCoordinate(random, extent);
        Placement& pack = city.pack;
        city.mass = 0;
        pack.id = static_cast<int16_t>(i);
        pack.orientation = random.rnd(flag::orientationCount(world.getFlags()));
        pack.size.x = randomEdge(random);
        pack.size.y = randomEdge(random);
        pack.location.x = random.rnd(truck.x);
        pack.location.y = random.rnd(truck.y);
        pack.size.z = randomEdge(random);
        pack.location.z = random.rnd(truck.z);
        // City 0 was drawn in the first pass, so its place is known by the time the others measure
        // their distance to it.
        if (i != 0 && both) {
            pack.penalty = static_cast<int32_t>(3.0 * cityDistance(city, world.cities[0]));
        } else {
            pack.penalty = static_cast<int32_t>(volume(pack.size));
        }
    }
    if (world.testFlags(flag::MIDDLE)) {
        const auto middle = static_cast<int16_t>(world.worldSize / 2.0);
        world.cities[0].x = middle;
        world.cities[0].y = middle;
    }
    // City 0 then stands for the depot and has nothing to deliver. Overwriting its pack after the
    // loop, not skipping it there, keeps the number of draws the same.
    if (both) {
        world.cities[0].pack.size = Triple{0, 0, 0};
        world.cities[0].pack.penalty = 0x7FFFFFFF;
    }
}

} // namespace halvane
