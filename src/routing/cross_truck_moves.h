#pragma once

#include <cstdint>

namespace halvane {

class Individual;
struct RoutePasses;

// Moves between the trucks of a plan, repeated until none improves it: a city
// or a run of up to max(1, passes.settings.orOpt) cities moved into another truck's route at its
// best place (reversed too under EXTOROPT), two runs exchanged, and route
// tails exchanged (2-opt*). Every truck keeps the depot and at least two
// cities. Without PACKING a move must shorten the routes; with PACKING a city
// moves with its pack and a move must lower the length plus penalties of the
// trucks it touches; under MassCheck, with masses and without PACKING, a move
// that would load a truck past its capacity (and past what it carries now),
// or under CargoVolume past its loading space's volume, is dropped before it
// is evaluated. With the passes' neighbour lists, a move is tried only
// where it links a city to one of its neighbours; in a plan of more than four
// trucks (a fleet) only pairs of trucks where some city of one has a city of
// the other as neighbour are scanned, at the positions next to those links.
// Between rounds the route passes run again. Draws no random numbers.
enum class PairScan {
    // Linked pairs and positions in a fleet with neighbour lists; every pair else.
    linkedInFleets,
    // Every pair and position, as in a plan of up to four trucks.
    everyPair,
};
void crossTruckStep(Individual& individual, const RoutePasses& passes,
                    PairScan scan = PairScan::linkedInFleets);

} // namespace halvane
