#pragma once

#include "base/triple.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace halvane {

class Individual;

// One loaded pack: its place in the loading order (from 1), the city it is
// delivered to (a pack is numbered after its city), the stop of that city on
// the truck's route, and where it settled with its turned size.
struct LoadedPack {
    int step = 0;
    int pack = 0;
    int city = 0;
    int stop = 0;
    Triple position;
    Triple size;
};

// One truck of a plan. The route lists the cities in visiting order (empty
// when ROUTING is clear): under RET2DEP from the depot, city 0, and stop k is
// the route's k-th city after the depot; without RET2DEP the open route as it
// was measured, stop k its k-th city other than the depot. The depot's pack,
// and every pack of a plan without ROUTING, has stop 0. `left` holds the packs assigned to the
// truck that did not fit or, with masses, were left behind for their mass, in assignment order
// (empty when PACKING is clear and masses do not count). `mass` is the mass the truck carries,
// only when masses count.
struct TruckPlan {
    int truck = 0; // from 1
    Triple size;
    double length = 0.0; // as the best-plan report gives it
    std::vector<int> route;
    std::vector<LoadedPack> loaded;
    std::vector<int> left;
    std::optional<int64_t> mass;
};

struct LoadingPlan {
    int32_t fitness = 0;
    std::vector<TruckPlan> trucks;
};

LoadingPlan loadingPlanOf(const Individual& best);

// The plan as a JSON document on one line, ending with a line feed.
std::string loadingPlanJson(const LoadingPlan& plan);
// A load list: a header line, then one line per loaded pack in truck and
// loading order: truck,step,pack,city,stop,x,y,z,dx,dy,dz.
std::string loadingPlanCsv(const LoadingPlan& plan);

} // namespace halvane
