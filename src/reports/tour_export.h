#pragma once

#include <string>
#include <string_view>

namespace halvane {

class Individual;
class Services;

// The plan's routes as a TSPLIB tour file: one tour per truck with a route,
// in truck order, in one TOUR_SECTION, each ended by -1; cities are numbered
// from 1 as the imported file numbers its nodes (city i is node i + 1). With
// several tours a further -1 ends the section, as TSPLIB writes a collection
// of tours; a single tour ends with -1 and EOF like the published optimal
// tours. `name` is the file's name for the NAME line. Needs ROUTING.
std::string tourFileText(const Individual& plan, std::string_view name);

// Replaces the file with the plan's tours. False when it cannot be created or
// written; no message is shown either way.
bool writeTourFile(const Individual& plan, Services& services, const std::string& name);

} // namespace halvane
