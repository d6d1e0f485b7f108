#include "plan/evaluation.h"

#include "base/cost.h"
#include "base/thread_scratch.h"
#include "plan/individual.h"
#include "plan/tour.h"
#include "plan/whole_loading.h"
#include "world/world.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace halvane {

namespace {

bool coversStrictly(const Triple& a, const Triple& b) {
    return fitsWithin(b, a) && !(a == b);
}

// The votes of equal-fitness plans: trucks where A reaches further and where A
// loads less count for A, the mirror cases against it.
struct Votes {
    int forA = 0;
    int againstA = 0;
};

Votes countVotes(const Individual& a, const Individual& b) {
    Votes votes;
    for (int t = 0; t < a.tourCount(); ++t) {
        const Tour& ta = a.tour(t);
        const Tour& tb = b.tour(t);
        votes.forA += coversStrictly(ta.extent, tb.extent) ? 1 : 0;
        votes.forA += ta.volSum < tb.volSum ? 1 : 0;
        votes.againstA += coversStrictly(tb.extent, ta.extent) ? 1 : 0;
        votes.againstA += ta.volSum > tb.volSum ? 1 : 0;
    }
    return votes;
}

// Calls each(city) for the city of every load: the pack table is looked at
// once, not for every load.
template <typename Each> void eachLoadedCity(const Tour& tour, Each each) {
    const auto loads = std::span(tour.loaded).first(static_cast<std::size_t>(tour.loadedCount));
    if (tour.world().severalPacks()) {
        const std::vector<int16_t>& cityOf = tour.world().items.city;
        for (const Placement& load : loads) {
            each(load, cityOf[static_cast<std::size_t>(load.id)]);
        }
        return;
    }
    for (const Placement& load : loads) {
        each(load, load.id);
    }
}

// Takes every loaded pack's city that the route lacks into the route; every
// loaded pack is among the packs, so take() changes nothing else.
void takeLoadedCities(Tour& tour) {
    const std::span<bool> onRoute =
        threadScratch<struct OnRoute, bool>(static_cast<std::size_t>(tour.world().getCities()));
    std::fill(onRoute.begin(), onRoute.end(), false);
    for (int i = 0; i < tour.cityCount; ++i) {
        onRoute[static_cast<std::size_t>(tour.city(i))] = true;
    }
    eachLoadedCity(tour, [&](const Placement& load, int16_t city) {
        bool& on = onRoute[static_cast<std::size_t>(city)];
        if (!on) {
            tour.take(load);
            on = true;
        }
    });
}

// Takes the loads from `first` on out again.
void unloadFrom(Tour& tour, int first) {
    for (int k = first; k < tour.loadedCount; ++k) {
        tour.volSum -= volume(tour.loaded[static_cast<std::size_t>(k)].size);
    }
    tour.unloadLast(tour.loadedCount - first);
}

// Turns the route round and numbers its stops and orders its packs anew.
void reverseRoute(Tour& tour) {
    std::reverse(tour.cities.begin(), tour.cities.begin() + tour.cityCount);
    tour.orderForDelivery(false);
}

// loadWhole's loading, trying the route turned round when it finds none;
// the route stays turned when only that way loads.
std::span<const Placement> wholeLoading(Tour& tour) {
    std::span<const Placement> whole = loadWhole(tour);
    if (whole.empty() && !tour.stops.empty()) {
        // The route driven the other way round unloads in the opposite order,
        // which may load where this one does not.
        reverseRoute(tour);
        whole = loadWhole(tour);
        if (whole.empty()) {
            reverseRoute(tour);
        }
    }
    return whole;
}

// Loads every pack as `loads` places them.
void loadAll(Tour& tour, std::span<const Placement> loads) {
    const World& world = tour.world();
    tour.roomForLoads(static_cast<int>(loads.size()));
    tour.loadedCount = 0;
    tour.volSum = 0;
    tour.massSum = 0;
    tour.penalty = 0;
    tour.extent = {0, 0, 0};
    for (const Placement& p : loads) {
        tour.take(p);
        tour.loaded[static_cast<std::size_t>(tour.loadedCount)] = p;
        ++tour.loadedCount;
        tour.volSum += volume(p.size);
        tour.massSum += world.countsMass() ? world.massOf(p.id) : 0;
        tour.extent = raisedExtent(tour.extent, p);
    }
    tour.loadedRewritten();
}

// With routes, the loading of every pack that wholeLoading finds; otherwise
// places the packs in list order with several packs per city, a city's all
// or none: when one does not fit, the city's packs loaded before it come out
// again and its later ones are not tried. Were packs of other cities tried
// in between, their loads may rest against the packs taken out and those
// left out may have lacked their room or mass, so then the truck is packed
// again from the start without the city, and only without the cities
// dropped so. The packs of the cities left out add their penalties.
void placeSeveral(Tour& tour) {
    // With routes the loading is looked for afresh; without them the packs'
    // orders, turns and starts are what evolves.
    const bool routed = tour.world().testFlags(flag::ROUTING);
    const std::span<const Placement> whole =
        routed ? wholeLoading(tour) : std::span<const Placement>{};
    if (!whole.empty()) {
        loadAll(tour, whole);
        return;
    }
    const World& world = tour.world();
    const std::size_t cities = world.cities.size();
    const std::span<bool> left = threadScratch<struct LeftCity, bool>(cities);
    const std::span<bool> dropped = threadScratch<struct DroppedCity, bool>(cities);
    // The list position and the load of each city's first loaded pack.
    const std::span<int16_t> firstPack = threadScratch<struct FirstPack, int16_t>(cities);
    const std::span<int16_t> firstLoad = threadScratch<struct FirstLoad, int16_t>(cities);
    const auto cityAt = [&](int i) {
        return static_cast<std::size_t>(world.cityOf(tour.pack(i).id));
    };
    for (int i = 0; i < tour.packCount; ++i) {
        dropped[cityAt(i)] = false;
    }
    for (bool again = true; again;) {
        again = false;
        tour.loadedCount = 0;
        tour.volSum = 0;
        tour.massSum = 0;
        tour.extent = {0, 0, 0};
        tour.loadedRewritten();
        for (int i = 0; i < tour.packCount; ++i) {
            firstPack[cityAt(i)] = -1;
            left[cityAt(i)] = dropped[cityAt(i)];
        }
        for (int i = 0; i < tour.packCount && !again; ++i) {
            const Placement& pack = tour.pack(i);
            const std::size_t c = cityAt(i);
            if (left[c]) {
                continue;
            }
            const int16_t before = tour.loadedCount;
            if (tour.place(pack)) {
                tour.volSum += volume(pack.size);
                if (firstPack[c] < 0) {
                    firstPack[c] = static_cast<int16_t>(i);
                    firstLoad[c] = before;
                }
                continue;
            }
            left[c] = true;
            if (firstPack[c] < 0) {
                continue;
            }
            for (int j = firstPack[c] + 1; j < i && !again; ++j) {
                again = cityAt(j) != c;
            }
            dropped[c] = again;
            if (!again) {
                unloadFrom(tour, firstLoad[c]);
            }
        }
    }
    tour.penalty = 0;
    for (int i = 0; i < tour.packCount; ++i) {
        if (left[cityAt(i)]) {
            tour.penalty = addCost(tour.penalty, tour.pack(i).penalty);
        }
    }
}

} // namespace

int32_t evaluate(Tour& tour) {
    const World& world = tour.world();
    tour.length = 0;
    const bool packing = world.testFlags(flag::PACKING);
    const bool routing = world.testFlags(flag::ROUTING);
    const bool masses = world.countsMass();
    if (packing) {
        // Under DELIVERY the route decides the loading order, so a route
        // change also tells the record that the packing must be made again. A
        // pack whose city is off the route has no stop and stays behind: were
        // its city put back, the next evaluation of this plan could differ.
        tour.orderForDelivery(false);
    }
    if (packing && tour.lastPacking.matches(tour)) {
        // The same packing again: only its loads into the route are repeated.
        if (routing) {
            takeLoadedCities(tour);
        }
        tour.loadedRewritten();
    } else {
        tour.loadedCount = 0;
        tour.volSum = 0;
        tour.massSum = 0;
        tour.penalty = 0;
        if (packing) {
            tour.extent = {0, 0, 0};
            if (world.severalPacks()) {
                placeSeveral(tour);
            } else {
                for (int i = 0; i < tour.packCount; ++i) {
                    const Placement& pack = tour.pack(i);
                    if (tour.place(pack)) {
                        tour.volSum += volume(pack.size);
                    } else {
                        tour.penalty = addCost(tour.penalty, pack.penalty);
                    }
                }
            }
            tour.lastPacking.keep(tour);
        } else if (masses) {
            // Mass is the only load: a pack left behind for it leaves the
            // route with its city, as a pack that does not fit does.
            tour.loadByMass();
            if (routing) {
                takeLoadedCities(tour);
            }
        }
    }
    if ((packing || masses) && routing) {
        dropUnservedCities(tour);
    }
    if (routing) {
        tour.addRouteLength();
    }
    return addCost(tour.length, tour.penalty);
}

bool loadsWhole(Tour& tour) {
    if (tour.packCount == 0) {
        return true;
    }
    tour.orderForDelivery(false);
    return !wholeLoading(tour).empty();
}

void dropUnservedCities(Tour& tour) {
    const std::span<bool> served =
        threadScratch<struct Served, bool>(static_cast<std::size_t>(tour.world().getCities()));
    std::fill(served.begin(), served.end(), false);
    const World& world = tour.world();
    eachLoadedCity(tour, [&](const Placement&, int16_t city) {
        served[static_cast<std::size_t>(city)] = true;
    });
    // With several packs per city the depot may carry none, and stays then.
    served[0] = served[0] || (world.severalPacks() && world.packsOf(0).empty());
    const auto first = tour.cities.begin();
    const auto kept = std::remove_if(first, first + tour.cityCount, [&](int16_t city) {
        return !served[static_cast<std::size_t>(city)];
    });
    tour.cityCount = static_cast<int16_t>(kept - first);
}

bool rankBefore(const Individual& a, const Individual& b) {
    if (a.fitness != b.fitness) {
        return a.fitness < b.fitness;
    }
    if (!a.world().testFlags(flag::PACKING)) {
        return false;
    }
    const Votes votes = countVotes(a, b);
    return votes.forA > votes.againstA;
}

int16_t packSimilarity(const Tour& a, const Tour& b) {
    int16_t count = 0;
    const auto bFirst = b.loaded.begin();
    const auto bLast = bFirst + b.loadedCount;
    for (int i = 0; i < a.loadedCount; ++i) {
        const Placement& p = a.loaded[static_cast<std::size_t>(i)];
        const auto match =
            std::find_if(bFirst, bLast, [&p](const Placement& q) { return q.id == p.id; });
        // A pack the other tour has not loaded shares nothing with it.
        if (match == bLast) {
            continue;
        }
        const int score = (match - bFirst == i ? 1 : 0) +
                          (match->orientation == p.orientation ? 1 : 0) +
                          (match->location.x == p.location.x ? 1 : 0) +
                          (match->location.y == p.location.y ? 1 : 0) +
                          (match->location.z == p.location.z ? 1 : 0);
        count = static_cast<int16_t>(count + score);
    }
    return count;
}

void hideLast(Tour& tour, int16_t n) {
    // At least one pack stays shown, but an empty load is not raised to one.
    const int floor = std::min<int>(tour.loadedCount, 1);
    const int shown = std::clamp(tour.loadedCount - n, floor, int{tour.loadedCount});
    tour.loadedCount = static_cast<int16_t>(shown);
}

} // namespace halvane
