#pragma once

#include <string>

namespace halvane {

class Individual;
class Services;
class Tour;

// A truck's route length as the report gives it: the table length of a world
// with GRMATRIX, otherwise the exact Euclidean length; 0 for an empty route.
double reportLength(const Tour& tour);
// Each truck's route length (numbered from 1) and their sum; packing
// penalties are not part of it. In a world of several packs per city also
// the sum in the file's units with two decimals and whether the plan is
// feasible (or the first fault).
std::string reportBestText(const Individual& best);
// Shows the report in the information box.
void reportBest(const Individual& best, Services& services);

// One tour: labelled lines, or under LISP a parenthesised list.
std::string tourDumpText(const Tour& tour);
// The whole plan as written to "best.txt".
std::string bestPlanText(const Individual& best);
// Replaces the file with the plan. When it cannot be created or written whole,
// "Write Error (best.txt) !" (with the name given) goes to the information
// box, the previous file stays and the result is false.
bool writeBest(const Individual& best, Services& services, const std::string& name = "best.txt");

} // namespace halvane
