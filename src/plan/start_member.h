#pragma once

#include <string>

namespace halvane {

class Individual;
struct GivenPlan;

// Makes `member` the given plan. Truck k takes the plan's k-th truck: its
// route (from the depot, which is put first where the route lacks it) and
// its packs, the depot's as every truck's, then those of the cities on its
// route and, in a loading plan, in its loads. Trucks the plan lacks serve
// no city. Under PACKING a loading plan's loads keep their order, positions
// and turned sizes, and packs without a place start from the truck's far
// corner; without a loading plan the packing heuristic places them. Draws
// no random numbers and keeps the member's sex; the fitness is made by the
// next evaluation. Returns why the plan does not fit the member's world
// (and leaves the member as it was), or an empty text.
std::string makeStartMember(const GivenPlan& plan, Individual& member);

} // namespace halvane
