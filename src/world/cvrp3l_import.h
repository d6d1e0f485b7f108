#pragma once

#include "world/import.h"

#include <string_view>

namespace halvane {

class World;

// True when the text opens with the header of a 3L-CVRP instance file (a
// "Name" or "Number_of_..." line), whose customers bring boxes of item types.
bool isCvrp3lText(std::string_view text);

// Reads a 3L-CVRP instance (the text of a file that isCvrp3lText recognised)
// into the world: customer k becomes city k, the depot city 0; the vehicles
// become the fleet, the cargo space (length x, width y, height z) the truck
// size, the mass capacity the trucks' capacity, and each customer's items its
// packs in the pack table, with their type names, masses and fragility.
// Distances are the real Euclidean ones in 10^-4 and masses in hundredths
// (distanceUnit 10000, massUnit 100); GRMATRIX is set so that every length is
// measured with that table. A file the world cannot take is rejected with one
// message naming the file, the line and the problem, and the world keeps what
// it had. Needs ROUTING set.
ImportResult importCvrp3lText(World& world, std::string_view text, std::string_view fileName);

} // namespace halvane
