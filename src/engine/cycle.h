#pragma once

#include "engine/workers.h"

#include <span>

namespace halvane {

class HeuristicPacks;
class Random;
class Statistics;
class World;

// One generation turn: nothing while the world is stopped; a world emptied
// while running stops the run. The workers share the work that draws nothing.
void runGeneration(World& world, Random& random, Statistics& statistics,
                   const Workers& workers = Workers{});

// Steps every population and makes the one with the lowest best fitness the
// best population; ties keep the earlier one. packs[i], when given, lists the
// members of population i's offspring still to be packed.
void stepPopulations(World& world, Random& random, Statistics& statistics,
                     const Workers& workers = Workers{}, std::span<HeuristicPacks> packs = {});

} // namespace halvane
