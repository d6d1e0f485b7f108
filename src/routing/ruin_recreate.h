#pragma once

#include "plan/individual.h"
#include "world/world.h"

#include <bitset>

namespace halvane {

class Random;

// The trucks a ruin and recreate changed.
using RuinedTrucks = std::bitset<World::maxFleet>;

// The longest string a ruin removes from one truck: the mean cities besides
// the depot of the routes in use (a fleet's empty trucks count for nothing),
// 1 to 10.
int longestRuinString(const Individual& individual);

// One ruin and recreate of a plan of two or more trucks with ROUTING: removes
// strings of consecutive cities from a few trucks near a random city (one
// string per truck, about `average` cities in all), then puts the removed
// cities back, in random order or by their distance from the depot, each at
// the place of least added length over all trucks, a place being skipped with
// a small chance so that the rebuild is not always the greedy one. A truck
// left with fewer than two cities besides the depot is refilled first. A city
// moves with its pack. Returns the trucks it changed.
RuinedTrucks ruinAndRecreate(Individual& individual, Random& random, int average);

// A walk of `steps` ruin and recreate steps from the plan, each step taken
// when it lengthens the routes by at most a threshold that falls from 1 % of
// their length to 0; the plan becomes the shortest plan of the walk (it stays
// as it is when none is shorter). Stamps OperatorKind::Ruin.
void ruinWalk(Individual& individual, Random& random, int average, int steps);

// In a fleet world with masses and without PACKING, when every truck is
// within its capacity and the routes in use are more than ceil(demand /
// capacity): takes the lightest route's cities off and puts each back at its
// place of least added length in another route in use that has room for it
// (in an order drawn as the recreate's, a place skipped with a small chance).
// Keeps the result only when every city found room; returns whether it did.
bool eliminateRoute(Individual& individual, Random& random);

// The Eliminate operator: eliminateRoute, the plan stamped OperatorKind::Eliminate.
void eliminationMutation(Individual& individual, Random& random);

// The Ruin operator: a walk of 100 steps removing RuinSize cities on average.
void ruinMutation(Individual& individual, Random& random);

} // namespace halvane
