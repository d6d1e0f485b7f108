#pragma once

#include <string>

namespace halvane {

class Individual;

// The plan's routes as a CVRPLIB solution: "Route #k: c ..." for each truck
// that serves a customer, in truck order and numbered from 1, each from the
// depot on round to it (a route without the depot from its first city);
// customers by city index, as CVRPLIB numbers them (node id - 1); then
// "Cost N", the plan's total route length. Needs ROUTING.
std::string solutionFileText(const Individual& plan);

} // namespace halvane
