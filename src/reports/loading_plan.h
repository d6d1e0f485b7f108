#pragma once

#include "base/triple.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace halvane {

class Individual;
class World;

// What a world of several packs per city (an imported file's items) tells of
// a loaded pack: its type's name in the file, its mass in the file's units
// and its fragility.
struct PackItem {
    std::string type;
    double mass = 0.0;
    bool fragile = false;
};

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
    std::optional<PackItem> item; // only in a world of several packs per city
};

// A truck's mass and its capacity in the file's units, in a world of several
// packs per city.
struct TruckLoad {
    double mass = 0.0;
    double capacity = 0.0;
};

// One truck of a plan. The route lists the cities in visiting order (empty
// when ROUTING is clear): under RET2DEP from the depot, city 0, and stop k is
// the route's k-th city after the depot; without RET2DEP the open route as it
// was measured, stop k its k-th city other than the depot. The depot's pack,
// and every pack of a plan without ROUTING, has stop 0. `left` holds the packs assigned to the
// truck that did not fit or, with masses, were left behind for their mass, in assignment order
// (empty when PACKING is clear and masses do not count). `mass` is the mass the truck carries,
// only when masses count; in a world of several packs per city `load` gives it and the
// capacity in the file's units instead.
struct TruckPlan {
    int truck = 0; // from 1
    Triple size;
    double length = 0.0; // as the best-plan report gives it
    std::vector<int> route;
    std::vector<LoadedPack> loaded;
    std::vector<int> left;
    std::optional<int64_t> mass;
    std::optional<TruckLoad> load;
};

// In a world of several packs per city the plan also gives its total route
// length in the file's units and whether it is feasible (see planFault).
struct LoadingPlan {
    int32_t fitness = 0;
    std::vector<TruckPlan> trucks;
    std::optional<double> distance;
    std::optional<bool> feasible;
};

LoadingPlan loadingPlanOf(const Individual& best);
// The part of the plan a world of several packs per city adds, from the
// packs' ids, the trucks' masses and lengths: each loaded pack's item, each
// truck's load, the distance and whether the plan is feasible.
void addItems(const World& world, LoadingPlan& plan);

// The plan as a JSON document on one line, ending with a line feed.
std::string loadingPlanJson(const LoadingPlan& plan);
// A load list: a header line, then one line per loaded pack in truck and
// loading order: truck,step,pack,city,stop,x,y,z,dx,dy,dz, and in a world of
// several packs per city also item,mass,fragile.
std::string loadingPlanCsv(const LoadingPlan& plan);

} // namespace halvane
