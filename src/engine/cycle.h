#pragma once

namespace halvane {

class Random;
class Statistics;
class World;

// One generation turn: nothing while the world is stopped or empty.
void runGeneration(World& world, Random& random, Statistics& statistics);

} // namespace halvane
