#pragma once

#include <cstdint>

namespace halvane {

// The code of the operator that last made or changed an individual.
enum class OperatorKind : int16_t {
    Inversion = 0,
    Translocation = 1,
    Swap = 2,
    TAP = 3,
    PMX = 4,
    Order = 5,
    Cyclic = 6,
    Orientation = 7,
    Location = 8,
    SwapAssignMutation = 9,
    InvertAssignMutation = 10,
    TranslocAssignMutation = 11,
    XOver = 12,
    HeuristicMutation = 13,
    HeuristicPack = 14,
    Mixer = 15,
    Survivor = 16,
    Emigrant = 17,
    Ruin = 18,
    EAX = 19,
    Split = 20,
    Eliminate = 21,
};

} // namespace halvane
