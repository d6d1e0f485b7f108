#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace halvane {

// True when the text's first non-blank line opens with "Route #", as a
// CVRPLIB solution file does.
bool isSolutionText(std::string_view text);

// The routes of a CVRPLIB solution file for a world of `cities` cities: a
// line "Route #k: c ..." for k = 1, 2, ... in turn, each customer c a city
// from 1 to cities - 1 (CVRPLIB numbers the customers from the depot's 0) on
// one route once, then an optional "Cost N". Each route comes back as a tour
// from the depot, city 0. `served` counts the customers of all routes.
// Returns the failure message naming the file, the line and the problem, or
// an empty text when the routes were read.
std::string readSolutionText(std::string_view text, std::string_view fileName, int cities,
                             std::vector<std::vector<int16_t>>& tours, int& served);

} // namespace halvane
