#pragma once

namespace halvane {

class Individual;

// Moves packs between the trucks of a plan until no move lowers the fitness
// of the two trucks it touches (penalties, and with ROUTING route lengths): a
// pack left behind goes to another truck where it fits loaded last, or trades
// places with a smaller pack loaded there. A moved pack starts from the far
// corner of its new truck in the first orientation that fits, so that it
// settles into a gap. With ROUTING the city goes with its pack to its
// cheapest place. Draws no random numbers.
void packMoveStep(Individual& individual);

} // namespace halvane
