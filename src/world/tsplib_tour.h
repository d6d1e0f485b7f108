#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace halvane {

// The tours of a TSPLIB tour file (TYPE TOUR) for a world of `cities` cities,
// as city indices: node k is city k - 1. The TOUR_SECTION holds one or more
// tours, each ended by -1; a further -1, EOF or the end of the file ends it.
// Together the tours visit every node: node 1, the depot, once in any tour
// that visits it, every other node once in one tour.
// Returns the failure message naming the file, the line and the problem, or
// an empty text when the tours were read.
std::string readTourText(std::string_view text, std::string_view fileName, int cities,
                         std::vector<std::vector<int16_t>>& tours);

} // namespace halvane
