#pragma once

#include "base/placement.h"
#include "params/setup.h"
#include "world/distance_table.h"
#include "world/nearest_order.h"
#include "world/neighbour_lists.h"
#include "world/pack_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace halvane {

class BinaryReader;
class BinaryWriter;
class Population;
class Services;

// The world owns the populations that the engine, above it, builds; each
// carries the engine's function that frees it, so the world needs no more
// than the name and links to nothing of the engine.
struct PopulationDeleter {
    void (*destroy)(Population* population) = nullptr;
    void operator()(Population* population) const { destroy(population); }
};
using OwnedPopulation = std::unique_ptr<Population, PopulationDeleter>;

// The problem instance and owner of the evolution. Its parameter part is the
// evolution's own copy of the Setup; Cities, Trucks and Populations there
// count what is in use (0 = none).
class World : public Setup {
public:
    // The Cities key's limit, and so that of random and native worlds.
    static constexpr int maxCities = 128;
    // The most cities, the depot included, of an imported world, and the most
    // trucks of a fleet.
    static constexpr int maxNodes = 4096;
    static constexpr int maxFleet = 1024;
    static_assert(clampedRange("Fleet").highest == maxFleet);
    static constexpr int maxPopulations = 1;

    explicit World(Services& services);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Services& services() const { return services_; }

    // Everything of the world but its populations and `running`, for a
    // checkpoint: the parameters, the cities and packs, and the distances
    // (only a table that the cities do not give is written whole). A load
    // into an empty world rebuilds the nearest orders and neighbour lists.
    void save(BinaryWriter& out) const;
    void load(BinaryReader& in);

    // The counts in use, stored without the setters' clamps (0 = none).
    void setCitiesInUse(int16_t n) { setRawCounts(n, getTrucks(), getPopulations()); }
    void setTrucksInUse(int16_t n) { setRawCounts(getCities(), n, getPopulations()); }
    void setPopulationsInUse(int16_t n) { setRawCounts(getCities(), getTrucks(), n); }

    // Running only when a population exists.
    void start();
    void stop() { running = 0; }

    // Allocates the distance table for the world's cities; without ROUTING
    // nothing is allocated. False when the table was already built.
    bool allocateDistances();
    // Computes every distance from the coordinates unless an import built the
    // table; both build the cities' nearest orders from the finished table.
    void buildDistances();
    void releaseDistances();
    // Replaces any table with the whole n x n table, row by row, of the
    // world's Cities (an import's own distances).
    void takeDistances(const std::vector<int32_t>& table);
    int32_t distance(int i, int j) const { return distances.distance(i, j); }
    // Every city's cities nearest first, as built with the distance table.
    const NearestOrder& nearestOrder() const { return nearestOrder_; }
    // Whether the table is symmetric, as every table computed from
    // coordinates is; for a table taken whole, whether every pair agrees.
    bool symmetricDistances() const { return symmetric_; }

    // Builds GRANULAR's neighbour lists of Neighbours cities from the
    // distances, or drops them without GRANULAR or ROUTING. Genesis and the
    // Parameter command call it; a generation only reads the lists.
    void updateNeighbourLists();
    // Null until built.
    const NeighbourLists* neighbourLists() const {
        return neighbourLists_ ? &*neighbourLists_ : nullptr;
    }

    int16_t running = 0;
    // Room for at least the Cities key's limit, so that any random or native
    // world fits; a larger world makes room first.
    std::vector<City> cities = std::vector<City>(maxCities);
    // Makes room for n cities, the depot included (never less than maxCities).
    void roomForCities(int n) { cities.resize(static_cast<std::size_t>(std::max(n, maxCities))); }
    double worldSize = 0.0;
    int16_t bestPopulation = 0;
    DistanceTable distances;
    std::array<OwnedPopulation, maxPopulations> populations;
    // Under ALTPOP each population's alternative population, owned here too.
    std::array<OwnedPopulation, maxPopulations> alternatives;
    // Tours per plan, published by genesis from Trucks.
    int16_t tourCount = 1;
    // Every truck's mass capacity (0 = none: masses are not counted), and the
    // trucks an imported file brings (0 = none); both come with the world's
    // file, and a new world starts without them.
    int32_t massCapacity = 0;
    int16_t fleet = 0;

    // A world with a fleet (the Fleet key or an imported file's): a truck may
    // stay empty and a route may serve a single city.
    bool fleetWorld() const { return getFleet() > 0 || fleet > 0; }
    // Whether the trucks' loads count masses.
    bool countsMass() const { return massCapacity > 0; }
    // Under CargoVolume, with masses and without PACKING, the volume a truck's
    // packs may fill: that of its loading space (0 = no bound).
    int64_t volumeCapacity() const {
        return getCargoVolume() != 0 && countsMass() && !testFlags(flag::PACKING)
                   ? volume(getTruckSize())
                   : 0;
    }

    // Several packs per city (empty: one pack per city, its id the city's
    // number). Comes with the world's file, and a new world starts without.
    PackTable items;
    // Table units per unit of the world's file: distances and masses kept as
    // integers of a finer unit (a file's real distances in 10^-4, masses in
    // hundredths); reports divide by them.
    int32_t distanceUnit = 1;
    int32_t massUnit = 1;

    // Drops what a world's file brings beyond cities and packs: masses, the
    // mass capacity, the fleet, several packs per city and the finer units.
    void forgetLoads();

    bool severalPacks() const { return !items.empty(); }
    // One more than the highest pack id: the table's packs, or the Cities.
    int packIdCount() const {
        return severalPacks() ? static_cast<int>(items.packs.size()) : getCities();
    }
    // The packs a city carries.
    std::span<const Placement> packsOf(int16_t city) const {
        return severalPacks()
                   ? items.packsOf(city)
                   : std::span<const Placement>(&cities[static_cast<std::size_t>(city)].pack, 1);
    }
    // The city a pack, by its id, goes to.
    int16_t cityOf(int16_t pack) const {
        return severalPacks() ? items.city[static_cast<std::size_t>(pack)] : pack;
    }
    // A pack's mass and fragility, by its id.
    int32_t massOf(int16_t pack) const {
        return severalPacks() ? items.mass[static_cast<std::size_t>(pack)]
                              : cities[static_cast<std::size_t>(pack)].mass;
    }
    bool fragile(int16_t pack) const {
        return severalPacks() && items.fragile[static_cast<std::size_t>(pack)] != 0;
    }

private:
    Services& services_;
    NearestOrder nearestOrder_;
    bool symmetric_ = true;
    std::optional<NeighbourLists> neighbourLists_;
};

} // namespace halvane
