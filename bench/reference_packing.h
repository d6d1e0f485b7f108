#pragma once

#include "base/placement.h"

#include <cstdint>

namespace halvane {

class Cargo;
class Tour;

// The packing core written straight from its rules, without any shortcut: the
// fast core in src/packing is checked and timed against it.
namespace reference {

bool settle(const Cargo& cargo, Placement& placement);
bool place(Cargo& cargo, Placement placement);
void heuristicPack(Cargo& cargo);
// The tour evaluation with the placement above.
int32_t evaluate(Tour& tour);

} // namespace reference
} // namespace halvane
