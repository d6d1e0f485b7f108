#pragma once

#include <QString>

#include <optional>

namespace halvane {

// The optimal tour length of the TSPLIB instance of that name (a file's base
// name, "berlin52") with that many nodes, as data/tsplib/optima.csv lists it
// (built into the program); none for an instance it does not list.
std::optional<double> tsplibOptimum(const QString& instance, int nodes);

} // namespace halvane
