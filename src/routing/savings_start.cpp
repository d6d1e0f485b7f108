/*
 * Grows a fleet plan by merging one-customer routes. build() gathers the packs, gives each city
 * that carries some a route, has listPairs() rank the candidate joins and takes them in one greedy
 * pass, join() turning routes round so that the two cities meet. Routes are doubly linked lists
 * held in arrays indexed by city, and a route's number is a city's, so both share one index range.
 * The plan is written last, once the routes fit the trucks.
 */
#include "routing/savings_start.h"

#include "params/flags.h"
#include "plan/individual.h"
#include "world/nearest_order.h"
#include "world/world.h"

#include <algorithm>
#include <cstddef>

namespace halvane {

namespace {

std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

} // namespace

// Symmetric distances let one saving stand for both directions of a pair and let reverse() turn a
// route without changing its length; the saving counts two depot legs, which needs closed routes.
bool SavingsStart::applies(const Individual& plan) {
    const World& world = plan.world();
    return world.testFlags(flag::ROUTING) && !world.testFlags(flag::PACKING) &&
           world.testFlags(flag::RET2DEP) && world.symmetricDistances() && world.fleetWorld() &&
           plan.tourCount() >= 2;
}

// The pairs of near customers whose join saves length, largest saving first,
// ties by the lower numbers.
void SavingsStart::listPairs(const Individual& plan) {
    const World& world = plan.world();
    const int n = world.getCities();
    const NearestOrder& order = world.nearestOrder();
    pairs_.clear();
    for (int c = 1; c < n; ++c) {
        const auto a = static_cast<int16_t>(c);
        if (!packs_.carries(a)) {
            continue;
        }
        // One place more than `nearest`, for the city itself; skipped cities still use up a place.
        for (int k = 0; k < std::min(n, nearest + 1); ++k) {
            const int16_t b = order.at(a, k);
            if (b == 0 || b == a || !packs_.carries(b)) {
                continue;
            }
            // With depot distances 10 and 12 and 5 between the cities, the join saves 17; at 22 or
            // more between them it saves nothing and is dropped.
            const int64_t saving =
                int64_t{world.distance(0, a)} + world.distance(0, b) - world.distance(a, b);
            if (saving > 0) {
                pairs_.push_back({saving, std::min(a, b), std::max(a, b)});
            }
        }
    }
    std::sort(pairs_.begin(), pairs_.end(), [](const Pair& x, const Pair& y) {
        if (x.saving != y.saving) {
            return x.saving > y.saving;
        }
        return x.a != y.a ? x.a < y.a : x.b < y.b;
    });
    // Two cities near each other list their pair twice with equal savings, so the sort has put the
    // copies side by side.
    pairs_.erase(std::unique(pairs_.begin(), pairs_.end(),
                             [](const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; }),
                 pairs_.end());
}

// Turns round the route that starts at `head`.
void SavingsStart::reverse(int16_t head) {
    const int16_t route = routeOf_[at(head)];
    for (int16_t c = head; c >= 0;) {
        // Read before the swap, which overwrites the link the walk follows.
        const int16_t after = next_[at(c)];
        std::swap(next_[at(c)], previous_[at(c)]);
        c = after;
    }
    std::swap(head_[at(route)], tail_[at(route)]);
}

// Joins a's route, turned to end at a, to b's, turned to start at b.
void SavingsStart::join(int16_t a, int16_t b) {
    // Both cities must be ends of different routes. Joining 3 and 4 from routes 3-7 and 9-4 turns
    // both and gives 7-3-4-9 under the first route's number.
    const int16_t ra = routeOf_[at(a)];
    const int16_t rb = routeOf_[at(b)];
    if (tail_[at(ra)] != a) {
        reverse(head_[at(ra)]);
    }
    if (head_[at(rb)] != b) {
        reverse(head_[at(rb)]);
    }
    next_[at(a)] = b;
    previous_[at(b)] = a;
    for (int16_t c = b; c >= 0; c = next_[at(c)]) {
        routeOf_[at(c)] = ra;
    }
    // The entries of rb go stale here, but no city refers to rb any more.
    tail_[at(ra)] = tail_[at(rb)];
    load_[at(ra)] += load_[at(rb)];
}

bool SavingsStart::build(Individual& plan) {
    if (!applies(plan)) {
        return false;
    }
    const World& world = plan.world();
    const int n = world.getCities();
    packs_.gather(plan);
    for (auto* links : {&next_, &previous_, &routeOf_, &head_, &tail_}) {
        links->assign(at(n), -1);
    }
    load_.assign(at(n), 0);
    for (int c = 1; c < n; ++c) {
        const auto city = static_cast<int16_t>(c);
        if (packs_.carries(city)) {
            routeOf_[at(c)] = city;
            head_[at(c)] = city;
            tail_[at(c)] = city;
            load_[at(c)] = packs_.demand(plan, city);
        }
    }
    listPairs(plan);
    const int64_t capacity = world.massCapacity;
    const auto isEnd = [&](int16_t c) { return next_[at(c)] < 0 || previous_[at(c)] < 0; };
    for (const Pair& pair : pairs_) {
        const int16_t ra = routeOf_[at(pair.a)];
        const int16_t rb = routeOf_[at(pair.b)];
        // A join within one route would close a ring. Links are only added and loads never shrink
        // by a join, so one pass is enough; a capacity of 0 sets no limit.
        if (ra == rb || !isEnd(pair.a) || !isEnd(pair.b) ||
            (capacity > 0 && load_[at(ra)] + load_[at(rb)] > capacity)) {
            continue;
        }
        join(pair.a, pair.b);
    }
    customers_.clear();
    ends_.clear();
    for (int c = 1; c < n; ++c) {
        // Each route is copied once, from its head: routes 2-5 and 3 give customers 2, 5, 3 and
        // ends 2, 3. Testing for -1 first keeps it from being used as an index.
        if (routeOf_[at(c)] >= 0 && head_[at(routeOf_[at(c)])] == c) {
            for (int16_t k = static_cast<int16_t>(c); k >= 0; k = next_[at(k)]) {
                customers_.push_back(k);
            }
            ends_.push_back(static_cast<int32_t>(customers_.size()));
        }
    }
    if (static_cast<int>(ends_.size()) > plan.tourCount()) {
        return false;
    }
    packs_.write(plan, customers_, ends_);
    return true;
}

} // namespace halvane
