#pragma once

#include <QString>

#include <optional>

namespace halvane {

// The optimal tour length of the TSPLIB instance of that name (a file's base
// name, "berlin52") with that many nodes, as data/tsplib/optima.csv and
// data/tsplib-large/optima.csv list it (built into the program); none for an
// instance they do not list.
std::optional<double> tsplibOptimum(const QString& instance, int nodes);

// The best known total distance of the CVRPLIB instance of that name, as
// data/cvrplib/best_known.csv lists it; none for an instance it does not list.
std::optional<double> cvrplibBestKnown(const QString& instance);

} // namespace halvane
