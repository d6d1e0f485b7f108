#include "routing/mutations.h"

#include "base/random.h"
#include "plan/individual.h"
#include "plan/tour.h"
#include "world/world.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace halvane {

namespace {

// A truck that TAP and Swap may take a city from: one that keeps the depot
// and its least cities besides it without that city.
bool canGiveCity(const Tour& tour) {
    return tour.cityCount > 1 + Individual::leastCitiesPerTour(tour.world());
}

int giverCount(const Individual& individual) {
    int givers = 0;
    for (int k = 0; k < individual.tourCount(); ++k) {
        givers += canGiveCity(individual.tour(k)) ? 1 : 0;
    }
    return givers;
}

// Moves a random city of `from` (never the depot) with its packs to its
// cheapest place in `to`.
void moveRandomCity(Tour& from, Tour& to, Random& random) {
    from.moveCity(from.randomPackCity(random), to);
}

} // namespace

void invert(Tour& tour, int16_t a, int16_t b) {
    reverseRun(tour.cityCount, a, b,
               [&tour](int i, int j) { std::swap(tour.city(i), tour.city(j)); });
    tour.realign();
}

void randomInversion(Tour& tour, Random& random) {
    if (tour.cityCount < 3) {
        return;
    }
    const Run run = randomRun(random, tour.cityCount);
    invert(tour, run.s, run.t);
}

void translocate(Tour& tour, int16_t a, int16_t b, int16_t e) {
    translocateRun(tour.cities.data(), tour.cityCount, a, b, e);
    tour.realign();
}

void randomTranslocation(Tour& tour, Random& random) {
    if (tour.cityCount < 3) {
        return;
    }
    const Translocation move = randomTranslocation(random, tour.cityCount);
    translocate(tour, move.a, move.b, move.e);
}

void inversionMutation(Individual& individual, Random& random) {
    randomInversion(randomTour(individual, random), random);
    individual.kind = OperatorKind::Inversion;
}

void translocationMutation(Individual& individual, Random& random) {
    randomTranslocation(randomTour(individual, random), random);
    individual.kind = OperatorKind::Translocation;
}

void swapMutation(Individual& individual, Random& random) {
    // Two distinct trucks that can give a city, or the draw would never end.
    if (giverCount(individual) >= 2) {
        const auto trucks = static_cast<int16_t>(individual.tourCount());
        int16_t a = 0;
        int16_t b = 0;
        do {
            a = random.rnd(trucks);
            b = random.rnd(trucks);
        } while (a == b || !canGiveCity(individual.tour(a)) || !canGiveCity(individual.tour(b)));
        Tour& first = individual.tour(a);
        Tour& second = individual.tour(b);
        moveRandomCity(first, second, random);
        moveRandomCity(second, first, random);
    }
    individual.kind = OperatorKind::Swap;
}

void tapMutation(Individual& individual, Random& random) {
    // A second truck and one that can give a city, or the draw would never end.
    if (individual.tourCount() >= 2 && giverCount(individual) >= 1) {
        const auto trucks = static_cast<int16_t>(individual.tourCount());
        int16_t src = 0;
        int16_t dst = 0;
        do {
            src = random.rnd(trucks);
            dst = random.rnd(trucks);
        } while (src == dst || !canGiveCity(individual.tour(src)));
        moveRandomCity(individual.tour(src), individual.tour(dst), random);
    }
    individual.kind = OperatorKind::TAP;
}

} // namespace halvane
