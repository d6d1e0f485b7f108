#pragma once

#include "plan/cargo.h"
#include "plan/local_optimum.h"
#include "plan/packing_record.h"

#include <cstdint>
#include <span>
#include <vector>

namespace halvane {

class BinaryReader;
class BinaryWriter;
class Random;
class World;

// The visiting order of one truck.
class Route {
public:
    // Room that only grows, so that a tour stops allocating once its route
    // has been as long; whoever lengthens the route makes room first.
    std::vector<int16_t> cities;
    void roomForCities(int n) {
        if (cities.size() < static_cast<std::size_t>(n)) {
            cities.resize(static_cast<std::size_t>(n));
        }
    }
    int16_t& city(int i) { return cities[static_cast<std::size_t>(i)]; }
    int16_t city(int i) const { return cities[static_cast<std::size_t>(i)]; }
    int32_t length = 0;
    int16_t cityCount = 0;
    LocalOptimum optimum;
};

// One truck's share of a plan: its route and its cargo, evolved side by side.
// Its arrays grow with what it holds and never shrink, so assign() stops
// allocating once a tour has held as much.
class Tour : public Route, public Cargo {
public:
    explicit Tour(const World& world);

    void clear();
    void setTruck(const Triple& truckSize) { truck = truckSize; }
    void addPack(const Placement& placement);
    // Copies the counts, the used prefix of every array, the local optimum and
    // the last packing: assignPlan() and assignLoads() together.
    void assign(const Tour& other);
    // Copies all but the loads: the operators change only what this copies,
    // so a child's loads can follow later, on another thread, as long as no
    // evaluation or packing comes in between.
    void assignPlan(const Tour& other);
    // Copies the loads the last evaluation left and its record.
    void assignLoads(const Tour& other);
    // Whether the duplicate test takes the two tours for one: the same counts,
    // length and packing results; the sequences are not compared.
    bool sameFigures(const Tour& other) const;
    // Random route over the packs' cities; with PACKING a random loading order,
    // orientations and locations.
    void randomize(Random& random);
    // Rotates the route until the depot comes first (only under REALIGN).
    void realign();
    // Adds the route's table length to `length`.
    void addRouteLength();
    double euclideanLength() const;
    // Inserts the pack's city at its cheapest route position and the pack
    // into `packs`, each only when missing.
    void take(const Placement& placement) override;
    // Under DELIVERY: puts the depot first on a route without it and, with
    // `everyPack`, every pack's city on the route (as take does); numbers the
    // stops as numberStops does (a city off the route -1), gives every pack
    // in `stops` the stop of its city and sorts the packs last stop first.
    void orderForDelivery(bool everyPack) override;
    // Writes the stop of every city on the route into `stopOfCity` (indexed
    // by city). Under RET2DEP the route turned round to start at the depot,
    // the depot stop 0 and its k-th city after it stop k; a route without the
    // depot starts there all the same, its first city stop 1. Without RET2DEP
    // the open route in its measured order: the depot stop 0 wherever it
    // lies, the k-th other city stop k. Cities off the route keep their
    // entries. Returns the last stop's number.
    int16_t numberStops(std::span<int16_t> stopOfCity) const;
    // Removes the city from the route and its packs from `packs`, writing
    // them into `out` (room for the city's packs) in list order; returns how
    // many it removed.
    int removeCity(int16_t city, std::span<Placement> out);
    // Removes the city and its packs, and `to` takes each of them.
    void moveCity(int16_t city, Tour& to);
    // Takes the packs of the route's cities, but the depot's, that `from`
    // holds out of its `packs` and appends them, in route order (a city's
    // packs in their list order).
    void takePacksOf(Tour& from);
    // A random assigned pack's city other than the depot.
    int16_t randomPackCity(Random& random);

    // The route, packs and loads in use, the pack stops, the local optimum
    // and the last packing, for a checkpoint; the load is the world's.
    void save(BinaryWriter& out) const;
    void load(BinaryReader& in);

    PackingRecord lastPacking;

private:
    // The cities a random route visits: every pack's city once; with several
    // packs per city the depot first, whether or not it has a pack.
    std::span<const int16_t> routeCities() const;
    void takeSeveralPacksOf(Tour& from);
};

} // namespace halvane
