/*
 * Handles a whole plan by looping over its tours: copying, comparing, scoring and random creation.
 * The loops run over tourCount() tours, a number read from the world, and leave any further tours
 * untouched. A plan's cost is the sum of its tours' costs, each of which can be worked out on its
 * own. Creating a plan does not touch fitness, so evaluate() has to follow before plans are
 * compared by it.
 */
#include "plan/individual.h"

#include "base/cost.h"
#include "base/random.h"
#include "plan/evaluation.h"
#include "world/world.h"

#include <array>
#include <cmath>
#include <numbers>

namespace halvane {

namespace {

constexpr int maxAttempts = 10;
// The depot's pack and the cities.
constexpr int minPacksPerTour = 1 + Individual::minCitiesPerTour;

// Equal angular sectors around the depot, counter-clockwise from due west.
// Due west itself (angle 2 pi) closes the last sector and belongs to the first.
int sectorOf(const City& city, const City& depot, int sectors) {
    const auto dx = static_cast<int16_t>(city.x - depot.x);
    const auto dy = static_cast<int16_t>(city.y - depot.y);
    // atan2 gives -pi to pi; adding pi puts due west at 0. With 4 sectors, due east has theta pi
    // and lands in sector 4 * 0.5 = 2, as does a city on the depot's own spot.
    const double theta = std::atan2(double(dy), double(dx)) + std::numbers::pi;
    const int t = static_cast<int>(sectors * (theta / (2.0 * std::numbers::pi)));
    return t >= sectors ? 0 : t;
}

} // namespace

Individual::Individual(const World& world) : world_(&world) {
    const int trucks = world.getTrucks();
    tours.reserve(static_cast<std::size_t>(trucks));
    for (int t = 0; t < trucks; ++t) {
        tours.emplace_back(world);
    }
}

// Must not exceed the tours built by the constructor, as tour() does not check its index.
int Individual::tourCount() const {
    return world_->tourCount;
}

void Individual::assign(const Individual& other) {
    assignPlan(other);
    assignLoads(other);
}

// Fitness travels with this step, so until assignLoads() has run too, it may not match the loads
// held here.
void Individual::assignPlan(const Individual& other) {
    sex = other.sex;
    fitness = other.fitness;
    kind = other.kind;
    for (int t = 0; t < tourCount(); ++t) {
        tour(t).assignPlan(other.tour(t));
    }
}

void Individual::assignLoads(const Individual& other) {
    for (int t = 0; t < tourCount(); ++t) {
        tour(t).assignLoads(other.tour(t));
    }
}

// Without DUPES two different plans of equal cost count as the same.
bool Individual::sameFigures(const Individual& other) const {
    if (!world().testFlags(flag::DUPES)) {
        return fitness == other.fitness;
    }
    for (int t = 0; t < tourCount(); ++t) {
        if (!tour(t).sameFigures(other.tour(t))) {
            return false;
        }
    }
    return true;
}

int32_t Individual::evaluate() {
    // The costs sit in a fixed array, so tourCount() must not pass maxTours.
    std::array<int32_t, maxTours> costs{};
    const int count = tourCount();
    for (int t = 0; t < count; ++t) {
        costs[static_cast<std::size_t>(t)] = halvane::evaluate(tour(t));
    }
    return takeTourCosts({costs.data(), static_cast<std::size_t>(count)});
}

// Starting again from 0 keeps repeated calls from adding up; no costs give 0.
int32_t Individual::takeTourCosts(std::span<const int32_t> costs) {
    fitness = 0;
    for (const int32_t cost : costs) {
        fitness = addCost(fitness, cost);
    }
    return fitness;
}

// A second call returns Survivor unless a new kind was set in between.
OperatorKind Individual::takeKind() {
    const OperatorKind taken = kind;
    kind = OperatorKind::Survivor;
    return taken;
}

void Individual::newSex(Random& random) {
    sex = random.chance(16383) ? 1 : 0;
}

// Compares truck by truck, so a pack that rides in another truck of the other plan scores nothing.
int16_t Individual::packSimilarity(const Individual& other) const {
    if (!world().testFlags(flag::PACKING)) {
        return 0;
    }
    int16_t sum = 0;
    for (int t = 0; t < tourCount(); ++t) {
        sum = static_cast<int16_t>(sum + halvane::packSimilarity(tour(t), other.tour(t)));
    }
    return sum;
}

// Each attempt clears the tours and deals out the cities afresh. On false the tours still hold the
// last rejected distribution, not randomized.
bool Individual::createValid(Random& random) {
    const World& w = world();
    const int count = tourCount();
    const bool bySector = w.testFlags(flag::NWSE);
    const City& depot = w.cities[0];
    for (int attempt = 1; attempt <= maxAttempts; ++attempt) {
        kind = OperatorKind::Survivor;
        newSex(random);
        for (int t = 0; t < count; ++t) {
            tour(t).clear();
            tour(t).setTruck(w.getTruckSize());
        }
        for (int t = 0; t < count; ++t) {
            // The depot's pack goes into every tour first and counts towards packCount, hence the
            // minimum of 1 + 2 = 3 packs.
            tour(t).addPack(depot.pack);
        }
        for (int c = 1; c < w.getCities(); ++c) {
            const City& city = w.cities[static_cast<std::size_t>(c)];
            const int t =
                bySector ? sectorOf(city, depot, count) : random.rnd(static_cast<int16_t>(count));
            tour(t).addPack(city.pack);
        }
        bool valid = true;
        for (int t = 0; t < count; ++t) {
            valid = valid && tour(t).packCount >= minPacksPerTour;
        }
        if (valid) {
            for (int t = 0; t < count; ++t) {
                // Left until the distribution is accepted, so rejected attempts draw no numbers
                // for it.
                tour(t).randomize(random);
            }
            return true;
        }
    }
    return false;
}

} // namespace halvane
