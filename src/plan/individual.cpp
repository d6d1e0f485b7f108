/*
 * Holds one plan as a row of tours: it makes a random one, copies it, prices it, compares it with
 * another and moves it to or from a checkpoint. createValid() first works out a Share of city
 * numbers alone, and turns it into tours once each truck has its least. It leaves the fitness as
 * it was, so evaluate() has to run before the new plan is ranked. Copies and comparisons run over
 * tourCount() tours, while save() and load() go through the whole vector.
 */
#include "plan/individual.h"

#include "base/binary_stream.h"
#include "base/cost.h"
#include "base/random.h"
#include "base/thread_scratch.h"
#include "plan/evaluation.h"
#include "world/world.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace halvane {

namespace {

constexpr int maxAttempts = 10;

// Equal angular sectors around the depot, counter-clockwise from due west.
// Due west itself (angle 2 pi) closes the last sector and belongs to the first.
int sectorOf(const City& city, const City& depot, int sectors) {
    const auto dx = static_cast<int16_t>(city.x - depot.x);
    const auto dy = static_cast<int16_t>(city.y - depot.y);
    // atan2 gives -pi to pi, so theta runs from 0 to 2 pi. With 4 sectors a city due east has
    // theta pi and lands in sector 4 * 0.5 = 2; so does a city on the depot's own spot, as
    // atan2(0, 0) is 0.
    const double theta = std::atan2(double(dy), double(dx)) + std::numbers::pi;
    const int t = static_cast<int>(sectors * (theta / (2.0 * std::numbers::pi)));
    return t >= sectors ? 0 : t;
}

// Which truck each city but the depot goes to, and how many each truck gets.
struct Share {
    Share(int cities, int trucks)
        : truckOf(static_cast<std::size_t>(cities)), counts(static_cast<std::size_t>(trucks)) {}

    // The depot's entry is never given out and keeps its initial 0; counts leaves the depot out.
    std::vector<int16_t> truckOf;
    std::vector<int> counts;

    // Only adds: a city that changes trucks must first be taken off its old truck's count, as
    // dealShortTrucks() does.
    void give(int city, int truck) {
        truckOf[static_cast<std::size_t>(city)] = static_cast<int16_t>(truck);
        ++counts[static_cast<std::size_t>(truck)];
    }
    // The first truck with fewer than `least` cities; -1 when none has.
    int shortTruck(int trucks, int least) const {
        for (int t = 0; t < trucks; ++t) {
            if (counts[static_cast<std::size_t>(t)] < least) {
                return t;
            }
        }
        return -1;
    }
    // Without a draw: while a truck is short, it takes the highest-numbered
    // city of the truck with the most (the first of them on a tie). With at
    // least `least` cities per truck that truck always has more than `least`.
    void dealShortTrucks(int trucks, int cities, int least) {
        // The donor keeps at least `least`, so no truck becomes short again and the loop ends.
        // With 5 cities, a least of 2 and counts of 4 and 0, truck 1 takes cities 4 and 3, which
        // leaves 2 and 2.
        for (int t = shortTruck(trucks, least); t >= 0; t = shortTruck(trucks, least)) {
            const auto most = std::max_element(counts.begin(), counts.begin() + trucks);
            const int donor = static_cast<int>(most - counts.begin());
            int city = cities - 1;
            // The donor has a city of its own, so the scan stops before it reaches the depot at 0.
            while (truckOf[static_cast<std::size_t>(city)] != donor) {
                --city;
            }
            --counts[static_cast<std::size_t>(donor)];
            give(city, t);
        }
    }
};

} // namespace

Individual::Individual(const World& world) : world_(&world) {
    const int trucks = world.getTrucks();
    tours.reserve(static_cast<std::size_t>(trucks));
    for (int t = 0; t < trucks; ++t) {
        tours.emplace_back(world);
    }
}

int Individual::leastCitiesPerTour(const World& world) {
    return world.fleetWorld() ? 0 : minCitiesPerTour;
}

// Bounds the index passed to tour(), so it must not exceed the getTrucks() tours built by the
// constructor.
int Individual::tourCount() const {
    return world_->tourCount;
}

void Individual::assign(const Individual& other) {
    assignPlan(other);
    assignLoads(other);
}

// The fitness comes over with the plan, so until assignLoads() has run too it may not match the
// loads held here.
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
    const int count = tourCount();
    const std::span<int32_t> costs =
        threadScratch<struct TourCosts, int32_t>(static_cast<std::size_t>(count));
    for (int t = 0; t < count; ++t) {
        costs[static_cast<std::size_t>(t)] = halvane::evaluate(tour(t));
    }
    return takeTourCosts(costs);
}

int32_t Individual::takeTourCosts(std::span<const int32_t> costs) {
    fitness = 0;
    for (const int32_t cost : costs) {
        fitness = addCost(fitness, cost);
    }
    return fitness;
}

// A second call returns Survivor until kind is set again, so an operator is reported once for each
// plan it makes.
OperatorKind Individual::takeKind() {
    const OperatorKind taken = kind;
    kind = OperatorKind::Survivor;
    return taken;
}

void Individual::newSex(Random& random) {
    sex = random.chance(16383) ? 1 : 0;
}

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

bool Individual::createValid(Random& random) {
    const World& w = world();
    const int count = tourCount();
    const int cities = w.getCities();
    const int least = leastCitiesPerTour(w);
    // Three tours of at least 2 cities need 7 with the depot; a fleet world needs the depot alone.
    // Failing here leaves the individual untouched and draws nothing.
    if (cities < 1 + least * count) {
        return false;
    }
    const bool bySector = w.testFlags(flag::NWSE);
    const City& depot = w.cities[0];
    Share share(cities, count);
    bool valid = false;
    for (int attempt = 1; attempt <= maxAttempts && !valid; ++attempt) {
        newSex(random);
        // give() only adds, so the counts of the rejected share have to go; truckOf is overwritten
        // city by city.
        std::fill(share.counts.begin(), share.counts.end(), 0);
        for (int c = 1; c < cities; ++c) {
            const City& city = w.cities[static_cast<std::size_t>(c)];
            // Sectors depend on no draw, so under NWSE a share that fails once fails on every
            // attempt and is left to dealShortTrucks().
            const int t =
                bySector ? sectorOf(city, depot, count) : random.rnd(static_cast<int16_t>(count));
            share.give(c, t);
        }
        valid = share.shortTruck(count, least) < 0;
    }
    if (!valid) {
        share.dealShortTrucks(count, cities, least);
    }
    kind = OperatorKind::Survivor;
    for (int t = 0; t < count; ++t) {
        tour(t).clear();
        tour(t).setTruck(w.getTruckSize());
        // Every tour gets the depot's packs, ahead of those of its cities.
        for (const Placement& pack : w.packsOf(0)) {
            tour(t).addPack(pack);
        }
    }
    for (int c = 1; c < cities; ++c) {
        Tour& truck = tour(share.truckOf[static_cast<std::size_t>(c)]);
        for (const Placement& pack : w.packsOf(static_cast<int16_t>(c))) {
            truck.addPack(pack);
        }
    }
    // Runs once all packs are in, in tour order, which fixes the sequence of draws for a given
    // seed.
    for (int t = 0; t < count; ++t) {
        tour(t).randomize(random);
    }
    return true;
}

Tour& randomTour(Individual& individual, Random& random) {
    const auto k = random.rnd(static_cast<int16_t>(individual.tourCount()));
    return individual.tour(k);
}

void Individual::save(BinaryWriter& out) const {
    out.put(fitness);
    out.put(kind);
    out.put(sex);
    out.put(static_cast<uint32_t>(tours.size()));
    for (const Tour& t : tours) {
        t.save(out);
    }
}

void Individual::load(BinaryReader& in) {
    in.get(fitness);
    in.get(kind);
    in.get(sex);
    // The tours are built from the world, not from the stream, so another count cannot be read.
    // The fitness, kind and sex have been overwritten by then.
    if (in.get<uint32_t>() != tours.size()) {
        in.fail();
        return;
    }
    for (Tour& t : tours) {
        t.load(in);
    }
}

} // namespace halvane
