#pragma once

#include "plan/operator_kind.h"
#include "plan/tour.h"

#include <cstdint>
#include <span>
#include <vector>

namespace halvane {

class BinaryReader;
class BinaryWriter;
class Random;
class World;

// One complete plan: a tour per truck, its fitness (a cost, lower is better),
// the operator that made it and a sex bit.
class Individual {
public:
    static constexpr int maxTours = 4;
    // Without a fleet a valid plan gives every tour at least this many cities
    // besides the depot.
    static constexpr int minCitiesPerTour = 2;
    // The fewest cities, the depot included, of a world without a fleet whose
    // plans have `tours` tours.
    static constexpr int citiesNeeded(int tours) { return 1 + minCitiesPerTour * tours; }
    // The least cities besides the depot of a tour of the world's valid plans:
    // minCitiesPerTour, or none in a fleet world, where a truck may stay empty.
    static int leastCitiesPerTour(const World& world);

    // Builds the world's Trucks tours; fitness is 0 until the first evaluate.
    explicit Individual(const World& world);

    // Copies sex, fitness, kind and the world's tourCount tours.
    void assign(const Individual& other);
    // The same in two steps, as Tour::assignPlan() and Tour::assignLoads().
    void assignPlan(const Individual& other);
    void assignLoads(const Individual& other);
    // Whether the duplicate test takes the two for one plan: under DUPES when
    // every tour has the same figures, otherwise when the fitness is the same.
    bool sameFigures(const Individual& other) const;
    int32_t evaluate();
    // The fitness from the costs of the tours in use, each evaluated on its
    // own (halvane::evaluate), in tour order: the sum evaluate() makes.
    int32_t takeTourCosts(std::span<const int32_t> costs);
    int32_t getFitness() const { return fitness; }
    // Returns the kind and marks the individual a survivor.
    OperatorKind takeKind();
    int16_t getSex() const { return sex; }
    void newSex(Random& random);
    int16_t packSimilarity(const Individual& other) const;
    // Turns the individual into a random valid plan. When 10 random shares of
    // the cities all leave a truck with fewer than its least, the last one is
    // dealt out so that each has its least. False only when the world has too
    // few cities.
    [[nodiscard]] bool createValid(Random& random);

    const World& world() const { return *world_; }

    // Every tour, the fitness, kind and sex, for a checkpoint.
    void save(BinaryWriter& out) const;
    void load(BinaryReader& in);
    // The tours in use: the world's tourCount.
    int tourCount() const;

    int32_t fitness = 0;
    std::vector<Tour> tours;
    Tour& tour(int t) { return tours[static_cast<std::size_t>(t)]; }
    const Tour& tour(int t) const { return tours[static_cast<std::size_t>(t)]; }
    OperatorKind kind = OperatorKind::Survivor;
    int16_t sex = 0;

private:
    const World* world_;
};

// One of the individual's tours in use, drawn uniformly.
Tour& randomTour(Individual& individual, Random& random);

} // namespace halvane
