#pragma once

#include "base/placement.h"
#include "base/triple.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvane {

class World;

// One truck of a plan read from a file: its route, and from a loading plan
// the packs it loaded (id, settled position and turned size, in loading
// order), the packs it left behind and its size.
struct GivenTruck {
    std::vector<int16_t> route;
    std::vector<Placement> loaded;
    std::vector<int16_t> left;
    std::optional<Triple> size;
};

// A plan read from a file to start a run from. `withLoads` for a loading
// plan, whose loaded and left lists say which packs each truck carries.
struct GivenPlan {
    std::vector<GivenTruck> trucks;
    bool withLoads = false;
};

// Whether the text is one readGivenPlan takes rather than a world: it opens
// with '{', is a TSPLIB file of TYPE TOUR or a CVRPLIB solution.
bool isPlanText(std::string_view text);

// Reads a plan for the world's cities and packs: a loading plan as --plan
// writes it (text opening with '{'), a TSPLIB tour file or a CVRPLIB
// solution. Checks what the file alone tells: its form, every city and pack
// number within the world's, each pack going to the city its entry names and
// no city twice on one route. Returns the failure message naming the file
// and the problem, or an empty text when the plan was read.
std::string readGivenPlan(std::string_view text, std::string_view fileName, const World& world,
                          GivenPlan& plan);

} // namespace halvane
