/*
 * Gathers a plan into a plain LoadingPlan and writes that out as JSON or CSV. loadingPlanOf calls
 * truckPlanOf for each truck, which copies the route, the mass, the loaded packs and the ids left
 * behind as far as the world's flags give them a meaning. The two writers read nothing but the
 * gathered plan, so a value they are to show has to be collected there first.
 */
#include "reports/loading_plan.h"

#include "plan/individual.h"
#include "reports/append_format.h"
#include "reports/best_plan.h"
#include "world/world.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <vector>

namespace halvane {

namespace {

// Keeps the keys in the order they are written.
using Json = nlohmann::ordered_json;

// Under RET2DEP the route turned round so that the depot comes first (a
// route that lost the depot still starts there); without it the open route in
// the order it was measured.
std::vector<int> routeOf(const Tour& tour) {
    std::vector<int> route(tour.cities.begin(), tour.cities.begin() + tour.cityCount);
    if (route.empty() || !tour.world().testFlags(flag::RET2DEP)) {
        return route;
    }
    // City 0 is the depot. Turning keeps the cyclic order: 3 0 5 2 becomes 0 5 2 3.
    const auto depot = std::find(route.begin(), route.end(), 0);
    if (depot == route.end()) {
        route.insert(route.begin(), 0);
    } else {
        std::rotate(route.begin(), depot, route.end());
    }
    return route;
}

// The stops have to be numbered before the packs are copied, since each loaded pack looks up its
// stop through its city.
TruckPlan truckPlanOf(const Tour& tour, int number) {
    TruckPlan truck;
    truck.truck = number;
    truck.size = tour.truck;
    truck.length = reportLength(tour);
    // Cities off the route, and every city without ROUTING, have stop 0.
    std::vector<int16_t> stops(static_cast<std::size_t>(tour.world().getCities()));
    if (tour.world().testFlags(flag::ROUTING)) {
        truck.route = routeOf(tour);
        tour.numberStops(stops);
    }
    const bool packing = tour.world().testFlags(flag::PACKING);
    // The mass is set only where the world counts it, so that the writers can tell no mass from a
    // mass of 0. With neither mass nor PACKING there is no load to describe, and both pack lists
    // stay empty.
    if (tour.world().countsMass()) {
        truck.mass = tour.massSum;
    } else if (!packing) {
        return truck;
    }
    const auto loadedBegin = tour.loaded.begin();
    // Only the first loadedCount entries of the tour's loads belong to the plan; the range must
    // not run to the container's end.
    const auto loadedEnd = loadedBegin + tour.loadedCount;
    // Without PACKING the loads have no places: only what was left shows.
    for (auto p = loadedBegin; p != loadedEnd && packing; ++p) {
        const int16_t city = tour.world().cityOf(p->id);
        truck.loaded.push_back(LoadedPack{static_cast<int>(p - loadedBegin) + 1, p->id, city,
                                          stops[static_cast<std::size_t>(city)], p->location,
                                          p->size});
    }
    for (int i = 0; i < tour.packCount; ++i) {
        const int16_t id = tour.pack(i).id;
        // Packs are matched by id, as the loads may be in another order than the assigned packs:
        // with 4, 7 and 9 assigned and 9, 4 loaded, 7 is left.
        if (std::none_of(loadedBegin, loadedEnd, [id](const Placement& p) { return p.id == id; })) {
            truck.left.push_back(id);
        }
    }
    return truck;
}

Json tripleJson(const Triple& t) {
    return Json::array({t.x, t.y, t.z});
}

} // namespace

LoadingPlan loadingPlanOf(const Individual& best) {
    LoadingPlan plan;
    plan.fitness = best.getFitness();
    for (int t = 0; t < best.world().getTrucks(); ++t) {
        // The tours are indexed from 0, the trucks in the plan numbered from 1.
        plan.trucks.push_back(truckPlanOf(best.tour(t), t + 1));
    }
    return plan;
}

std::string loadingPlanJson(const LoadingPlan& plan) {
    Json trucks = Json::array();
    for (const TruckPlan& truck : plan.trucks) {
        Json loaded = Json::array();
        for (const LoadedPack& p : truck.loaded) {
            // The library makes an object of a braced list when each element is a pair that begins
            // with a string, so every entry here has to keep that form.
            loaded.push_back({{"step", p.step},
                              {"pack", p.pack},
                              {"city", p.city},
                              {"stop", p.stop},
                              {"position", tripleJson(p.position)},
                              {"size", tripleJson(p.size)}});
        }
        Json entry = {{"truck", truck.truck},        {"size", tripleJson(truck.size)},
                      {"length", truck.length},      {"route", truck.route},
                      {"loaded", std::move(loaded)}, {"left", truck.left}};
        // The key is left out altogether when the mass was not counted, so a reader has to treat
        // it as optional.
        if (truck.mass) {
            entry["mass"] = *truck.mass;
        }
        trucks.push_back(std::move(entry));
    }
    // ordered_json keeps the keys in the order written above.
    const nlohmann::ordered_json document = {{"fitness", plan.fitness}, {"trucks", trucks}};
    return document.dump() + '\n';
}

// One row per loaded pack: pack 12 of city 3, loaded first into truck 1 at stop 1 at the origin
// with size 4 5 6, gives 1,1,12,3,1,0,0,0,4,5,6. A truck without loaded packs gets no row, and the
// packs left behind, lengths and masses appear only in the JSON.
std::string loadingPlanCsv(const LoadingPlan& plan) {
    std::string text = "truck,step,pack,city,stop,x,y,z,dx,dy,dz\n";
    for (const TruckPlan& truck : plan.trucks) {
        for (const LoadedPack& p : truck.loaded) {
            appendFormat(text, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d\n", truck.truck, p.step, p.pack,
                         p.city, p.stop, p.position.x, p.position.y, p.position.z, p.size.x,
                         p.size.y, p.size.z);
        }
    }
    return text;
}

} // namespace halvane
