#pragma once

#include <cstdint>
#include <string>

namespace halvane {

class World;

// The sum of the masses of the world's cities.
int64_t totalMass(const World& world);

// The fewest trucks of the capacity that carry the demand between them
// (0 without a capacity): the rounded-up quotient, a bound no plan beats.
int32_t fleetLowerBound(int64_t demand, int32_t capacity);

// Why `tours` trucks cannot carry the world's demand, when they cannot by
// the bound above; empty when they may, or when masses are not counted.
std::string fleetShortfall(const World& world, int tours);

} // namespace halvane
