#pragma once

#include <cstdint>

namespace halvane {

class Individual;

// Whether the HeuristicPack operator packs on maximal spaces: MAXSPACE with
// PACKING, except under DELIVERY, whose stops fix the loading order.
bool spacePackApplies(uint32_t flags);

// Packs the plan's trucks anew on maximal empty spaces: each step takes the
// space nearest the front bottom corner and fills it with the pack that fits
// it best, and the plan keeps the best of a few such rules. Without ROUTING
// the packs of all trucks form one pool, so a pack may change trucks (each
// truck keeps its copy of the depot's pack); with ROUTING every truck keeps
// its packs, and so its route. Every load is settled as the evaluation settles
// it, keeps SUPPORT and FRAGILE when they are set, turns packs only as
// UPRIGHT allows and, with masses, keeps every truck's
// load within the mass capacity; the packs list of each truck becomes
// its loads in loading order, then the packs left behind. Draws no random
// numbers.
void spacePack(Individual& individual);

} // namespace halvane
