#pragma once

namespace halvane {

class World;
class Random;

// Fills cities 0 .. Cities-1 with random coordinates and packs. Every value is
// drawn whatever the flags, so the draws consumed depend only on Cities.
void randomWorld(World& world, Random& random);

} // namespace halvane
