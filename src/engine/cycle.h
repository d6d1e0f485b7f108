#pragma once

namespace halvane {

class Random;
class Statistics;
class World;

// One generation turn: nothing while the world is stopped; a world emptied
// while running stops the run.
void runGeneration(World& world, Random& random, Statistics& statistics);

// Steps every population and makes the one with the lowest best fitness the
// best population; ties keep the earlier one.
void stepPopulations(World& world, Random& random, Statistics& statistics);

} // namespace halvane
