#pragma once

#include <string>
#include <vector>

namespace halvane {

class Setup;

// What differs between two Setups, one entry per parameter in the setup file's
// order: "Cities 60", "TruckSize 500,300,300", "FileName nofile", then one per
// flag keyword: "TWOOPT on" or "TWOOPT off".
std::vector<std::string> setupChanges(const Setup& before, const Setup& after);

} // namespace halvane
