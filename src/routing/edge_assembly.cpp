/*
 * Recombines two closed routes by exchanging edges found in only one of them. cross drives the
 * order of calls: prepare builds the link tables and lists the unshared edges, buildCycles uses
 * these up to form alternating cycles, and assemble applies one cycle at a time to a fresh copy of
 * the child's links in work_. Where that leaves several subtours, labelSubtours numbers them and
 * joinSmallest merges them until one is left. The best candidate is held in best_ by swapping
 * tables, and writeRoute turns it back into a city sequence.
 */
#include "routing/edge_assembly.h"

#include "base/random.h"
#include "params/flags.h"
#include "plan/individual.h"
#include "plan/tour.h"
#include "routing/crossover_wrapper.h"
#include "world/world.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

namespace halvane {

namespace {

std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

// Slot 2c + 0 and 2c + 1 of a link table hold city c's two neighbours.
std::size_t slot(int16_t city, int side) {
    return 2 * at(city) + at(side);
}

bool linked(const std::vector<int16_t>& links, int16_t u, int16_t v) {
    return links[slot(u, 0)] == v || links[slot(u, 1)] == v;
}

// Puts `to` where u's link to `from` is.
void relink(std::vector<int16_t>& links, int16_t u, int16_t from, int16_t to) {
    // If slot 0 does not hold `from`, slot 1 is overwritten unchecked, so `from` must be one of
    // u's two links.
    links[slot(u, links[slot(u, 0)] == from ? 0 : 1)] = to;
}

// Each city's predecessor and successor on the closed route.
void linkRoute(std::vector<int16_t>& links, const Tour& tour) {
    const int n = tour.cityCount;
    for (int i = 0; i < n; ++i) {
        const int16_t c = tour.city(i);
        // The modulo ties the last city to the first, so the return leg is an edge like the
        // others.
        links[slot(c, 0)] = tour.city((i + n - 1) % n);
        links[slot(c, 1)] = tour.city((i + 1) % n);
    }
}

int64_t closedLength(const World& world, const Tour& tour) {
    int64_t sum = 0;
    for (int i = 0; i < tour.cityCount; ++i) {
        sum += world.distance(tour.city(i), tour.city((i + 1) % tour.cityCount));
    }
    return sum;
}

} // namespace

// Sets up the tables for child route `a` and mate route `b`. The tables keep their size between
// calls, so only the entries of cities on the route are reset here.
void EdgeAssembly::prepare(const World& world, const Tour& a, const Tour& b) {
    const auto cities = at(world.getCities());
    for (auto* links : {&linkA_, &linkB_, &freeA_, &freeB_, &work_, &best_}) {
        links->resize(2 * cities);
    }
    for (auto* counts : {&countA_, &countB_}) {
        counts->resize(cities);
    }
    onPath_.resize(2 * cities);
    openSlot_.resize(cities);
    subtour_.resize(cities, -1);
    linkRoute(linkA_, a);
    linkRoute(linkB_, b);
    open_.clear();
    for (int i = 0; i < a.cityCount; ++i) {
        const int16_t c = a.city(i);
        int8_t onlyA = 0;
        int8_t onlyB = 0;
        for (int side = 0; side < 2; ++side) {
            const int16_t inA = linkA_[slot(c, side)];
            const int16_t inB = linkB_[slot(c, side)];
            // An edge in both routes goes in neither free table and so stays in every candidate.
            // The unshared ones are packed from side 0, so the count also tells which slots are
            // valid.
            if (!linked(linkB_, c, inA)) {
                freeA_[slot(c, onlyA++)] = inA;
            }
            if (!linked(linkA_, c, inB)) {
                freeB_[slot(c, onlyB++)] = inB;
            }
        }
        countA_[at(c)] = onlyA;
        countB_[at(c)] = onlyB;
        onPath_[slot(c, 0)] = -1;
        onPath_[slot(c, 1)] = -1;
        openSlot_[at(c)] = -1;
        // Testing A alone is enough: each city has two edges in either route and the shared ones
        // count in both, so as many are left in B as in A.
        if (onlyA > 0) {
            openSlot_[at(c)] = static_cast<int32_t>(open_.size());
            open_.push_back(c);
        }
    }
}

// Removes the edge at both its ends. If it sits in slot 0, slot 1 moves down, so the edge still
// free is in slot 0; if it sits in slot 1, lowering the count hides it.
void EdgeAssembly::takeEdge(std::vector<int16_t>& free, std::vector<int8_t>& count, int16_t u,
                            int16_t v) {
    for (const auto& [from, to] : {std::pair{u, v}, std::pair{v, u}}) {
        if (free[slot(from, 0)] == to) {
            free[slot(from, 0)] = free[slot(from, 1)];
        }
        --count[at(from)];
    }
}

// Removes in constant time by moving the last open city into the gap. The city's own slot is
// cleared last, which also gives the right result when the city is itself the last one.
void EdgeAssembly::dropOpen(int16_t city) {
    const int32_t place = openSlot_[at(city)];
    const int16_t last = open_.back();
    open_[at(place)] = last;
    openSlot_[at(last)] = place;
    open_.pop_back();
    openSlot_[at(city)] = -1;
}

// The walk's places `from` .. `to` - 1 close a cycle, its A edge first; the
// walk goes on from place `from`.
void EdgeAssembly::keepCycle(int from, int to) {
    // A edges leave even places. For places 1 to 4 the cycle is stored as places 2, 3, 4, 1, so
    // that it too begins with an A edge and ends with a B edge.
    const int start = from % 2 == 0 ? from : from + 1;
    for (int i = start; i < to; ++i) {
        cycles_.push_back(path_[at(i)]);
    }
    if (start != from) {
        cycles_.push_back(path_[at(from)]);
    }
    cycleEnds_.push_back(static_cast<int32_t>(cycles_.size()));
    // Place `from` keeps its mark, since the walk still stands there; the places after it must be
    // forgotten, or a later visit would seem to close a cycle through cities already cut off.
    for (int i = from + 1; i < to; ++i) {
        onPath_[slot(path_[at(i)], i % 2)] = -1;
    }
    path_.resize(at(from + 1));
}

// Walks until no unshared A edge is left. Each step consumes an edge, so the walk ends, and each
// cycle found is cut from the path while the part before it is kept for further steps.
void EdgeAssembly::buildCycles(Random& random) {
    cycles_.clear();
    cycleEnds_.clear();
    while (!open_.empty()) {
        const int16_t start = open_[at(random.rnd(static_cast<int16_t>(open_.size())))];
        path_.assign(1, start);
        onPath_[slot(start, 0)] = 0;
        for (;;) {
            const int k = static_cast<int>(path_.size()) - 1;
            const int16_t c = path_[at(k)];
            const bool edgeOfA = k % 2 == 0;
            // Back at its start with no A edge to leave by, the walk is over. If the start still
            // has one, the walk goes on from there without a new draw.
            if (k == 0 && countA_[at(c)] == 0) {
                onPath_[slot(c, 0)] = -1;
                break;
            }
            std::vector<int16_t>& free = edgeOfA ? freeA_ : freeB_;
            std::vector<int8_t>& count = edgeOfA ? countA_ : countB_;
            const int pick = count[at(c)] == 2 ? random.rnd(2) : 0;
            const int16_t d = free[slot(c, pick)];
            takeEdge(free, count, c, d);
            if (edgeOfA) {
                for (const int16_t end : {c, d}) {
                    // A city leaves open_ as soon as its last A edge is used, since starts are
                    // drawn from open_ and the first step needs an A edge.
                    if (countA_[at(end)] == 0 && openSlot_[at(end)] >= 0) {
                        dropOpen(end);
                    }
                }
            }
            const int next = k + 1;
            // Only an earlier visit at a place of the same parity closes a cycle, because only
            // then do the edges still alternate at the joint. A city met once at an even and once
            // at an odd place is no closure.
            const int32_t earlier = onPath_[slot(d, next % 2)];
            if (earlier >= 0) {
                keepCycle(earlier, next);
            } else {
                onPath_[slot(d, next % 2)] = next;
                path_.push_back(d);
            }
        }
    }
}

int64_t EdgeAssembly::labelSubtours(const Tour& a) {
    clearSubtours(a);
    size_.clear();
    first_.clear();
    for (int i = 0; i < a.cityCount; ++i) {
        const int16_t c = a.city(i);
        if (subtour_[at(c)] >= 0) {
            continue;
        }
        const auto id = static_cast<int32_t>(size_.size());
        int32_t count = 0;
        // Taking the slot 0 neighbour as the one come from sends the walk off through slot 1. The
        // links have no fixed direction, so each step leaves by the link that does not lead back.
        int16_t previous = work_[slot(c, 0)];
        int16_t city = c;
        do {
            subtour_[at(city)] = id;
            ++count;
            const int16_t next =
                work_[slot(city, 0)] == previous ? work_[slot(city, 1)] : work_[slot(city, 0)];
            previous = city;
            city = next;
        } while (city != c);
        size_.push_back(count);
        first_.push_back(c);
    }
    return static_cast<int64_t>(size_.size());
}

// Merges the subtour of fewest cities into another and returns the change in length. At least two
// subtours must remain, or no exchange is found and the relinking below has nothing valid to work
// on.
int64_t EdgeAssembly::joinSmallest(const World& world, const Tour& a) {
    int32_t smallest = -1;
    for (std::size_t s = 0; s < size_.size(); ++s) {
        // Size 0 marks a subtour already merged away; on a tie the lower number wins.
        if (size_[s] > 0 && (smallest < 0 || size_[s] < size_[at(smallest)])) {
            smallest = static_cast<int32_t>(s);
        }
    }
    members_.clear();
    int16_t previous = work_[slot(first_[at(smallest)], 0)];
    int16_t city = first_[at(smallest)];
    do {
        members_.push_back(city);
        const int16_t next =
            work_[slot(city, 0)] == previous ? work_[slot(city, 1)] : work_[slot(city, 0)];
        previous = city;
        city = next;
    } while (city != members_.front());

    // Edge c-c2 of the subtour and d-d2 of another become c-d and c2-d2
    // (crossed: c-d2 and c2-d); both join the two into one.
    struct Exchange {
        int64_t delta = std::numeric_limits<int64_t>::max();
        int16_t c = 0, c2 = 0, d = 0, d2 = 0;
        bool crossed = false;
    } best;
    auto weigh = [&](int16_t c, int16_t d) {
        const int32_t other = subtour_[at(d)];
        // Skips cities off the route, which the world's near lists may contain, and cities of the
        // same subtour, itself included, where an exchange would not join anything.
        if (other < 0 || other == smallest) {
            return;
        }
        for (int i = 0; i < 2; ++i) {
            const int16_t c2 = work_[slot(c, i)];
            for (int j = 0; j < 2; ++j) {
                const int16_t d2 = work_[slot(d, j)];
                // Tries both links of c with both of d, each in two ways. If the cut edges measure
                // 10 and the new pairs 12 straight and 9 crossed, the deltas are 2 and -1, and
                // crossed is kept.
                const int64_t cut = int64_t{world.distance(c, c2)} + world.distance(d, d2);
                const int64_t straight = world.distance(c, d) + int64_t{world.distance(c2, d2)};
                const int64_t crossed = world.distance(c, d2) + int64_t{world.distance(c2, d)};
                if (straight - cut < best.delta) {
                    best = {straight - cut, c, c2, d, d2, false};
                }
                if (crossed - cut < best.delta) {
                    best = {crossed - cut, c, c2, d, d2, true};
                }
            }
        }
    };
    const int reach = std::min<int>(nearest + 1, world.getCities());
    for (const int16_t c : members_) {
        for (int k = 0; k < reach; ++k) {
            weigh(c, world.nearestOrder().at(c, k));
        }
    }
    if (best.delta == std::numeric_limits<int64_t>::max()) {
        // No near city lies on another subtour: every city is weighed.
        for (const int16_t c : members_) {
            for (int i = 0; i < a.cityCount; ++i) {
                weigh(c, a.city(i));
            }
        }
    }
    // Naming the new partners of c and c2 lets the same four relinks serve both forms; each of the
    // four cities swaps just one link.
    const int16_t toC = best.crossed ? best.d2 : best.d;
    const int16_t toC2 = best.crossed ? best.d : best.d2;
    relink(work_, best.c, best.c2, toC);
    relink(work_, best.c2, best.c, toC2);
    relink(work_, toC, toC2, best.c);
    relink(work_, toC2, toC, best.c2);
    // Only the smaller side is renumbered. The other keeps its number and its entry in first_,
    // which still lies on the joined subtour.
    const int32_t joined = subtour_[at(best.d)];
    for (const int16_t c : members_) {
        subtour_[at(c)] = joined;
    }
    size_[at(joined)] += size_[at(smallest)];
    size_[at(smallest)] = 0;
    return best.delta;
}

int64_t EdgeAssembly::assemble(const World& world, const Tour& a, int c) {
    // Each candidate starts from the child's own links, so the cycles are tried independently and
    // do not add up.
    std::copy(linkA_.begin(), linkA_.end(), work_.begin());
    const auto begin = at(c == 0 ? 0 : cycleEnds_[at(c - 1)]);
    const auto end = at(cycleEnds_[at(c)]);
    const std::size_t length = end - begin;
    auto node = [&](std::size_t i) { return cycles_[begin + i % length]; };
    int64_t gain = 0;
    // Even steps are A edges, odd ones B edges. All A edges are cut first, leaving -1 in the freed
    // slots for the B edges to fill; a city the cycle passes twice has both slots freed before
    // either is refilled.
    for (std::size_t i = 0; i < length; i += 2) {
        const int16_t u = node(i);
        const int16_t v = node(i + 1);
        relink(work_, u, v, -1);
        relink(work_, v, u, -1);
        gain -= world.distance(u, v);
    }
    for (std::size_t i = 1; i < length; i += 2) {
        const int16_t u = node(i);
        // For the last edge i + 1 equals the length, and node wraps it to the cycle's first city.
        const int16_t v = node(i + 1);
        relink(work_, u, -1, v);
        relink(work_, v, -1, u);
        gain += world.distance(u, v);
    }
    for (int64_t subtours = labelSubtours(a); subtours > 1; --subtours) {
        gain += joinSmallest(world, a);
    }
    return gain;
}

void EdgeAssembly::writeRoute(Tour& child) const {
    // The route keeps its first city, so a depot that stands first stays first.
    const int16_t start = child.city(0);
    int16_t previous = best_[slot(start, 0)];
    int16_t city = start;
    for (int i = 0; i < child.cityCount; ++i) {
        child.city(i) = city;
        const int16_t next =
            best_[slot(city, 0)] == previous ? best_[slot(city, 1)] : best_[slot(city, 0)];
        previous = city;
        city = next;
    }
}

int64_t EdgeAssembly::cross(Tour& child, const Tour& mate, Random& random) {
    const World& world = child.world();
    prepare(world, child, mate);
    buildCycles(random);
    const int64_t length = closedLength(world, child);
    if (cycleEnds_.empty()) {
        clearSubtours(child);
        return length;
    }
    const int candidates = std::min<int>(maxCandidates, static_cast<int>(cycleEnds_.size()));
    // Starting from the maximum means the first candidate is always taken, so the child can come
    // out longer than it was. With length 100 and gains of 4 and -3, the second wins and 97 is
    // returned.
    int64_t bestGain = std::numeric_limits<int64_t>::max();
    for (int c = 0; c < candidates; ++c) {
        const int64_t gain = assemble(world, child, c);
        if (gain < bestGain) {
            bestGain = gain;
            // Swapping avoids a copy; the old best table becomes scratch, which assemble
            // overwrites from linkA_.
            std::swap(work_, best_);
        }
    }
    writeRoute(child);
    clearSubtours(child);
    return length + bestGain;
}

void EdgeAssembly::clearSubtours(const Tour& a) {
    for (int i = 0; i < a.cityCount; ++i) {
        subtour_[at(a.city(i))] = -1;
    }
}

bool EdgeAssembly::canCross(const Tour& a, const Tour& b) {
    if (a.cityCount != b.cityCount || a.cityCount < 5) {
        return false;
    }
    // This can run before prepare has sized the table, so it sizes it here, with new entries at
    // -1.
    subtour_.resize(at(a.world().getCities()), -1);
    for (int i = 0; i < a.cityCount; ++i) {
        subtour_[at(a.city(i))] = 0;
    }
    // With equal counts and no city repeated in a route, finding all of b's cities marked proves
    // that the sets are equal.
    const bool same = std::all_of(b.cities.begin(), b.cities.begin() + b.cityCount,
                                  [&](int16_t c) { return subtour_[at(c)] == 0; });
    clearSubtours(a);
    return same;
}

void eaxOperator(Individual& child, const Individual& mate, Random& random) {
    thread_local EdgeAssembly assembly;
    const World& world = child.world();
    crossover(
        child, mate, random, OperatorKind::EAX,
        [&](const Tour& own, const Tour& other) {
            // The closing edge counts as part of the route, hence RET2DEP, and the rebuilt route
            // may run stretches of either parent backwards, hence symmetric distances.
            return world.testFlags(flag::RET2DEP) && world.symmetricDistances() &&
                   assembly.canCross(own, other);
        },
        [&](Tour& own, const Tour& other) {
            assembly.cross(own, other, random);
            own.realign();
        });
}

} // namespace halvane
