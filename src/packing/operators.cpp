/*
 * Random changes to the pack lists of a plan's trucks: the order of the packs, their orientation
 * codes and their start locations. Each mutation works on one drawn truck, while mixer goes
 * through all of them; nothing here packs a truck or tests whether a pack fits. All draws come
 * from the Random passed in, so adding, dropping or reordering one shifts the draws after it. The
 * operator kind is stamped even when the list was too short to change.
 */
#include "packing/operators.h"

#include "base/cyclic_run.h"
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

// Flips of a coin that comes up heads 16383 times in 32768.
constexpr int16_t again = 0x3FFF;

} // namespace

// Equal indices change nothing, which mixPacks relies on when it draws a pack's own slot.
void swapPacks(Tour& tour, int16_t i, int16_t j) {
    Placement& a = tour.pack(i);
    Placement& b = tour.pack(j);
    std::swap(a.orientation, b.orientation);
    std::swap(a.size, b.size);
    std::swap(a.id, b.id);
    std::swap(a.penalty, b.penalty);
}

// Reversing through swapPacks leaves the start locations in their slots, unlike translocatePacks.
void invertPacks(Tour& tour, int16_t a, int16_t b) {
    reverseRun(tour.packCount, a, b, [&tour](int i, int j) {
        swapPacks(tour, static_cast<int16_t>(i), static_cast<int16_t>(j));
    });
}

void translocatePacks(Tour& tour, int16_t a, int16_t b, int16_t e) {
    translocateRun(tour.packs.data(), tour.packCount, a, b, e);
}

void mixPacks(Tour& tour, Random& random) {
    // Returns before the first draw, so mixer leaves the random sequence untouched without
    // PACKING.
    if (!tour.world().testFlags(flag::PACKING)) {
        return;
    }
    const int16_t n = tour.packCount;
    for (int16_t i = 0; i < n; ++i) {
        swapPacks(tour, i, random.rnd(n));
    }
    // Drawn after the shuffle, this overwrites the orientations that the swaps carried along.
    const int16_t turns = flag::orientationCount(tour.world().getFlags());
    for (int16_t i = 0; i < n; ++i) {
        tour.pack(i).orientation = random.rnd(turns);
    }
}

void orientationMutation(Individual& individual, Random& random) {
    Tour& tour = randomTour(individual, random);
    const int16_t turns = flag::orientationCount(individual.world().getFlags());
    // With several packs per city a truck may hold none; the draws stay.
    do {
        const int16_t orientation = random.rnd(turns);
        const int16_t k = random.rnd(tour.packCount);
        if (tour.packCount > 0) {
            // Only the code is set; the size stays unturned until applyOrientation reads it.
            tour.pack(k).orientation = orientation;
        }
    } while (random.chance(again));
    individual.kind = OperatorKind::Orientation;
}

void locationMutation(Individual& individual, Random& random) {
    Tour& tour = randomTour(individual, random);
    const int16_t k = random.rnd(tour.packCount);
    const Triple& truckSize = individual.world().getTruckSize();
    // The braces fix the draw order as x, y, z; parentheses would leave it unspecified.
    const Triple location{random.rnd(truckSize.x), random.rnd(truckSize.y),
                          random.rnd(truckSize.z)};
    // With several packs per city a truck may hold none; the draws stay.
    if (tour.packCount > 0) {
        tour.pack(k).location = location;
    }
    individual.kind = OperatorKind::Location;
}

void swapAssignMutation(Individual& individual, Random& random) {
    Tour& tour = randomTour(individual, random);
    const int16_t n = tour.packCount;
    // A single pack has no partner: the pair draw would never end.
    if (n >= 2) {
        // Rounds are independent, so a later one can undo an earlier: with two packs, two rounds
        // restore the list.
        do {
            int16_t i = 0;
            int16_t j = 0;
            do {
                i = random.rnd(n);
                j = random.rnd(n);
            } while (i == j);
            swapPacks(tour, i, j);
        } while (random.chance(again));
    }
    individual.kind = OperatorKind::SwapAssignMutation;
}

void invertAssignMutation(Individual& individual, Random& random) {
    Tour& tour = randomTour(individual, random);
    if (tour.packCount >= 3) {
        const Run run = randomRun(random, tour.packCount);
        invertPacks(tour, run.s, run.t);
    }
    individual.kind = OperatorKind::InvertAssignMutation;
}

void translocAssignMutation(Individual& individual, Random& random) {
    Tour& tour = randomTour(individual, random);
    if (tour.packCount >= 3) {
        const Translocation move = randomTranslocation(random, tour.packCount);
        translocatePacks(tour, move.a, move.b, move.e);
    }
    individual.kind = OperatorKind::TranslocAssignMutation;
}

void heuristicMutation(Individual& individual, Random& random) {
    Tour& tour = randomTour(individual, random);
    const int16_t n = tour.packCount;
    // A single pack has no partner: the partner draw would never end.
    if (n >= 2) {
        // One pass of random comparisons, not a sort: slot j gets the higher penalty of the two,
        // even from an earlier slot. With penalties 2, 5, 3, drawing s = 1 for j = 0 gives 5, 2,
        // 3; drawing s = 0 for j = 1 then gives 2, 5, 3 again.
        for (int16_t j = 0; j < n; ++j) {
            int16_t s = 0;
            do {
                s = random.rnd(n);
            } while (s == j);
            if (tour.pack(j).penalty < tour.pack(s).penalty) {
                swapPacks(tour, j, s);
            }
        }
    }
    individual.kind = OperatorKind::HeuristicMutation;
}

void mixer(Individual& individual, Random& random) {
    for (int k = 0; k < individual.tourCount(); ++k) {
        mixPacks(individual.tour(k), random);
    }
    individual.kind = OperatorKind::Mixer;
}

} // namespace halvane
