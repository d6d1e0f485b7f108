/*
 * Finds the cuts as a shortest path over positions 0 to n, where an edge from i to j is the run of
 * customers i to j - 1. A first search ignores the number of routes; only when it uses too many
 * does a second one count them by layers. Both walk from_ back from position n and reverse the
 * ends they collect.
 */
#include "routing/route_split.h"

#include "world/world.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace halvane {

namespace {

// Adding a run to this value would overflow, so layered() skips such positions; unlimited() meets
// none, as runs of one customer reach every position.
constexpr int64_t unreached = std::numeric_limits<int64_t>::max();

std::size_t at(int64_t i) {
    return static_cast<std::size_t>(i);
}

} // namespace

template <typename Reach> void RouteSplit::eachRun(int from, Reach reach) const {
    const int n = static_cast<int>(tour_.size());
    int64_t load = 0;
    int64_t inner = 0; // the run's length from the depot to its last customer
    for (int to = from; to < n; ++to) {
        load += demands_[at(to)];
        // The first customer is exempt, however large. With capacity 10 and demands 6, 3, 4 the
        // runs of one and two customers are offered, and the load of 13 ends the loop.
        if (to > from && capacity_ > 0 && load > capacity_) {
            return;
        }
        const int16_t city = tour_[at(to)];
        inner += world_->distance(to == from ? 0 : tour_[at(to - 1)], city);
        reach(to + 1, closed_ ? inner + world_->distance(city, 0) : inner);
    }
}

bool RouteSplit::unlimited() {
    const int n = static_cast<int>(tour_.size());
    best_.assign(at(n + 1), unreached);
    from_.assign(at(n + 1), -1);
    best_[0] = 0;
    // Runs only lead forward, so best_[i] is final when i comes up.
    for (int i = 0; i < n; ++i) {
        const int64_t start = best_[at(i)];
        eachRun(i, [&](int to, int64_t run) {
            if (start + run < best_[at(to)]) {
                best_[at(to)] = start + run;
                from_[at(to)] = i;
            }
        });
    }
    ends_.clear();
    for (int end = n; end > 0; end = from_[at(end)]) {
        ends_.push_back(end);
    }
    std::reverse(ends_.begin(), ends_.end());
    length_ = best_[at(n)];
    return true;
}

// best_ and from_ hold layer k (runs used) at k × (n + 1).
bool RouteSplit::layered(int routes) {
    const int n = static_cast<int>(tour_.size());
    const auto width = at(n + 1);
    best_.assign(width * at(routes + 1), unreached);
    from_.assign(width * at(routes + 1), -1);
    best_[0] = 0;
    for (int k = 0; k < routes; ++k) {
        for (int i = 0; i < n; ++i) {
            const int64_t start = best_[width * at(k) + at(i)];
            if (start == unreached) {
                continue;
            }
            const std::size_t next = width * at(k + 1);
            eachRun(i, [&](int to, int64_t run) {
                if (start + run < best_[next + at(to)]) {
                    best_[next + at(to)] = start + run;
                    from_[next + at(to)] = i;
                }
            });
        }
    }
    // Of equal lengths the one with the fewest runs wins.
    int used = -1;
    for (int k = 1; k <= routes; ++k) {
        const int64_t reached = best_[width * at(k) + at(n)];
        if (reached != unreached && (used < 0 || reached < best_[width * at(used) + at(n)])) {
            used = k;
        }
    }
    // ends_ and length_ still hold the unlimited split here.
    if (used < 0) {
        return false;
    }
    length_ = best_[width * at(used) + at(n)];
    ends_.clear();
    // k-- yields the old k, so from_ is read in the layer of the run that ends here.
    for (int end = n, k = used; k > 0; end = from_[width * at(k--) + at(end)]) {
        ends_.push_back(end);
    }
    std::reverse(ends_.begin(), ends_.end());
    return true;
}

bool RouteSplit::split(const World& world, std::span<const int16_t> tour,
                       std::span<const int64_t> demands, int64_t capacity, int routes,
                       bool closed) {
    world_ = &world;
    tour_ = tour;
    demands_ = demands;
    capacity_ = capacity;
    closed_ = closed;
    ends_.clear();
    length_ = 0;
    if (tour.empty()) {
        return true;
    }
    if (routes <= 0) {
        return false;
    }
    unlimited();
    // The least length without a limit on routes is also the least with one, provided it fits.
    if (static_cast<int>(ends_.size()) <= routes) {
        return true;
    }
    return layered(std::min(routes, static_cast<int>(tour.size())));
}

} // namespace halvane
