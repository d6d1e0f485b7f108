/*
 * Crosses two plans as single sequences of customers and cuts the result into routes again. cross
 * gathers the child's packs first, because giantTourOf uses them to decide which cities to list
 * for either parent; orderCrossover then blends own_ and other_ into merged_, and the split sets
 * the route ends that the packs are written back by. The child is not changed until a split has
 * succeeded. Raising stamp_ voids all marks at once, so mark_ need not be cleared between passes.
 */
#include "routing/giant_tour_crossover.h"

#include "base/random.h"
#include "params/flags.h"
#include "plan/individual.h"
#include "plan/tour.h"
#include "world/world.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace halvane {

namespace {

std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

} // namespace

bool GiantTourCrossover::applies(const Individual& child) {
    const World& world = child.world();
    return world.testFlags(flag::ROUTING) && !world.testFlags(flag::PACKING) &&
           world.fleetWorld() && child.tourCount() >= 2;
}

// The customers the child carries, route by route in the parent's order of
// routes, then those on none of its routes, by number.
void GiantTourCrossover::giantTourOf(const Individual& parent, std::vector<int16_t>& giant) {
    const World& world = parent.world();
    const int n = world.getCities();
    const City& depot = world.cities[0];
    mark_.resize(at(n), 0);
    ++stamp_;
    routeOrder_.clear();
    angles_.assign(at(parent.tourCount()), 0.0);
    for (int t = 0; t < parent.tourCount(); ++t) {
        const Tour& tour = parent.tour(t);
        double x = 0.0;
        double y = 0.0;
        int count = 0;
        for (int i = 0; i < tour.cityCount; ++i) {
            const int16_t c = tour.city(i);
            if (c != 0) {
                // Coordinates are taken relative to the depot, so the mean gives the direction in
                // which the route lies.
                x += world.cities[at(c)].x - depot.x;
                y += world.cities[at(c)].y - depot.y;
                ++count;
            }
        }
        // A route without customers has no direction and is left out of the order.
        if (count > 0) {
            angles_[at(t)] = std::atan2(y / count, x / count);
            routeOrder_.push_back(static_cast<int16_t>(t));
        }
    }
    // Routes of equal angle stay in truck order, which keeps the result repeatable.
    std::stable_sort(routeOrder_.begin(), routeOrder_.end(),
                     [&](int16_t a, int16_t b) { return angles_[at(a)] < angles_[at(b)]; });
    giant.clear();
    const auto take = [&](int16_t c) {
        // Skips the depot, cities already listed and cities for which the child has no pack.
        if (c != 0 && mark_[at(c)] != stamp_ && packs_.carries(c)) {
            mark_[at(c)] = stamp_;
            giant.push_back(c);
        }
    };
    for (const int16_t t : routeOrder_) {
        const Tour& tour = parent.tour(t);
        const int m = tour.cityCount;
        const int depotAt =
            static_cast<int>(std::find(tour.cities.begin(), tour.cities.begin() + m, int16_t{0}) -
                             tour.cities.begin());
        // Reads the route as a ring from just after the depot: 3 0 5 7 gives 5 7 3. Without a
        // depot, depotAt is m and the ring is still read once in full.
        for (int k = 1; k <= m; ++k) {
            take(tour.city((depotAt + k) % m));
        }
    }
    // Customers with packs that no route visits are added, so that both parents' lists hold the
    // same customers, as the crossover needs.
    for (int c = 1; c < n; ++c) {
        take(static_cast<int16_t>(c));
    }
}

// The run from `first` to `last` (round the end) of own_ stays in place; the
// other places take other_'s customers in its order from after `last`.
void GiantTourCrossover::orderCrossover(Random& random) {
    const int n = static_cast<int>(own_.size());
    merged_ = own_;
    if (n < 2) {
        return;
    }
    const int first = random.rnd(static_cast<int16_t>(n));
    int last = random.rnd(static_cast<int16_t>(n - 1));
    // Shifting the second draw past the first makes the ends differ without drawing again: of 5
    // places, first 3 and draw 3 give last 4.
    last += last >= first ? 1 : 0;
    ++stamp_;
    for (int i = first;; i = (i + 1) % n) {
        mark_[at(own_[at(i)])] = stamp_;
        if (i == last) {
            break;
        }
    }
    // With own 1 2 3 4 5, other 5 4 3 2 1 and the run at places 1 to 2, the customers 2 3 stay and
    // 1, 5, 4 fill places 3, 4, 0, giving 4 2 3 1 5.
    int place = (last + 1) % n;
    for (int k = 1; k <= n; ++k) {
        const int16_t c = other_[at((last + k) % n)];
        if (mark_[at(c)] != stamp_) {
            merged_[at(place)] = c;
            place = (place + 1) % n;
        }
    }
}

void GiantTourCrossover::cross(Individual& child, const Individual& mate, Random& random) {
    const World& world = child.world();
    packs_.gather(child);
    giantTourOf(child, own_);
    giantTourOf(mate, other_);
    if (own_.size() != other_.size()) {
        return; // not reached: both parents carry every customer
    }
    orderCrossover(random);
    demands_.resize(merged_.size());
    for (std::size_t i = 0; i < merged_.size(); ++i) {
        // Demands follow the order of merged_, so entry i of both belongs to the same customer.
        demands_[i] = packs_.demand(child, merged_[i]);
    }
    if (split_.split(world, merged_, demands_, world.massCapacity, child.tourCount(),
                     world.testFlags(flag::RET2DEP))) {
        packs_.write(child, merged_, split_.ends());
    }
}

void giantTourOperator(Individual& child, const Individual& mate, Random& random) {
    thread_local GiantTourCrossover crossover;
    // Under SEX, parents of the same sex do not cross: the child only draws a new sex, and its
    // kind is left as it was.
    if (child.world().testFlags(flag::SEX) && mate.sex == child.sex) {
        child.newSex(random);
        return;
    }
    if (GiantTourCrossover::applies(child)) {
        crossover.cross(child, mate, random);
    }
    // The kind is set even if the crossover did not apply or no split was found.
    child.kind = OperatorKind::Split;
    child.newSex(random);
}

} // namespace halvane
