#pragma once

#include "base/placement.h"

#include <span>

namespace halvane {

class Cargo;

// Looks for a loading of all of a cargo's packs that keeps every loading rule
// set, for worlds with a pack table. The packs go in stop by stop, last stop
// first under DELIVERY, each at the best extreme point (a corner that placed
// packs leave, pushed back towards the walls) and turn; several pack orders
// within a stop and several position rankings are tried in turn until one
// loads everything. With a LoadingTree budget a truck that came within a few
// packs then gets a bounded tree search that takes back placements at dead
// ends. The result depends only on the packs' ids, their stops, the truck and
// the world, so it is kept, shared by the threads, and looked up again.
// Returns the loads (sizes turned, orientation 0, in loading order), or an
// empty span when no attempt loads every pack, when their mass exceeds the
// capacity or a pack's city is off the route.
std::span<const Placement> loadWhole(const Cargo& cargo);

} // namespace halvane
