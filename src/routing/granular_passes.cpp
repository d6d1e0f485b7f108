#include "routing/granular_passes.h"

#include "base/thread_scratch.h"
#include "plan/local_optimum.h"
#include "plan/tour.h"
#include "routing/checked_move.h"
#include "world/neighbour_lists.h"
#include "world/world.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <utility>

namespace halvane {

namespace {

// One route with each city's position and a queue of the cities to look at.
class GranularRoute {
public:
    GranularRoute(Tour& tour, const NeighbourLists& lists, std::span<const int16_t> since)
        : tour_(tour), world_(tour.world()), lists_(lists), n_(tour.cityCount),
          closed_(world_.testFlags(flag::RET2DEP)), check_(tour, world_.symmetricDistances()),
          capacity_(world_.getCities()),
          position_(threadScratch<struct Positions, int>(static_cast<std::size_t>(capacity_))),
          queue_(threadScratch<struct Queue, int16_t>(static_cast<std::size_t>(capacity_))),
          waiting_(threadScratch<struct Waiting, bool>(static_cast<std::size_t>(capacity_))) {
        std::fill(position_.begin(), position_.end(), -1);
        std::fill(waiting_.begin(), waiting_.end(), false);
        index();
        if (since.empty()) {
            for (int i = 0; i < n_; ++i) {
                wake(at(i));
            }
        } else {
            wakeChanged(since);
        }
    }

    // Calls look(city) for every queued city until the queue runs dry. The
    // ends of an open route move without touching the edges of the cities a
    // move there links them to, so there every city is looked at again until
    // a whole sweep changes nothing.
    template <typename Look> void run(Look look) {
        for (;;) {
            bool moved = false;
            while (queued_ > 0) {
                const int16_t city = queue_[static_cast<std::size_t>(head_)];
                head_ = head_ + 1 < capacity_ ? head_ + 1 : 0;
                --queued_;
                waiting_[static_cast<std::size_t>(city)] = false;
                moved = look(city) || moved;
            }
            if (closed_ || !moved) {
                return;
            }
            for (int i = 0; i < n_; ++i) {
                wake(at(i));
            }
        }
    }

    int count() const { return n_; }
    bool closed() const { return closed_; }
    bool exact() const { return check_.exact(); }
    int16_t at(int i) const { return tour_.city(i); }
    int position(int16_t city) const { return position_[static_cast<std::size_t>(city)]; }
    // The next and previous positions round a closed route; -1 past the ends of an open one.
    int next(int i) const { return i + 1 < n_ ? i + 1 : (closed_ ? 0 : -1); }
    int previous(int i) const { return i > 0 ? i - 1 : (closed_ ? n_ - 1 : -1); }
    int64_t d(int16_t a, int16_t b) const { return world_.distance(a, b); }
    const NeighbourLists& lists() const { return lists_; }
    bool reversedToo() const { return world_.testFlags(flag::EXTOROPT); }
    bool realigned() const { return world_.testFlags(flag::REALIGN); }

    void wake(int16_t city) {
        if (!waiting_[static_cast<std::size_t>(city)]) {
            waiting_[static_cast<std::size_t>(city)] = true;
            // The ring's end, wrapped without a division.
            const int tail = head_ + queued_;
            queue_[static_cast<std::size_t>(tail < capacity_ ? tail : tail - capacity_)] = city;
            ++queued_;
        }
    }

    // Before and after a move whose delta says it shortens the route. The
    // moves here respect an open route's ends, so with a symmetric table the
    // delta is the change in length exactly (whole numbers) and the move is
    // kept; a table that is not symmetric gets the move measured.
    void beginMove() { check_.begin(); }
    // True when the move is kept, else the route is as it was.
    bool keepMove() {
        if (!check_.keep()) {
            return false;
        }
        index();
        return true;
    }

    Tour& tour() { return tour_; }

private:
    // Queues the cities whose two neighbours on the route are not their two
    // on `since`, in route order.
    void wakeChanged(std::span<const int16_t> since) {
        const OptimumPositions earlier(since, capacity_);
        const int m = static_cast<int>(since.size());
        auto around = [&](int p, int step) -> int16_t {
            const int q = p + step;
            if (q >= 0 && q < m) {
                return since[static_cast<std::size_t>(q)];
            }
            return closed_ ? since[static_cast<std::size_t>((q + m) % m)] : int16_t{-1};
        };
        for (int i = 0; i < n_; ++i) {
            const int16_t city = at(i);
            const int p = earlier.position(city);
            const int16_t before = previous(i) < 0 ? int16_t{-1} : at(previous(i));
            const int16_t after = next(i) < 0 ? int16_t{-1} : at(next(i));
            if (p == LocalOptimum::absent) {
                wake(city);
                continue;
            }
            const int16_t x = around(p, -1);
            const int16_t y = around(p, 1);
            if (!((before == x && after == y) || (before == y && after == x))) {
                wake(city);
            }
        }
    }

    void index() {
        for (int i = 0; i < n_; ++i) {
            position_[static_cast<std::size_t>(at(i))] = i;
        }
    }

    Tour& tour_;
    const World& world_;
    const NeighbourLists& lists_;
    int n_;
    bool closed_;
    CheckedMove check_;
    // By city, and a ring of the queued cities, each city at most once.
    int capacity_;
    std::span<int> position_;
    std::span<int16_t> queue_;
    std::span<bool> waiting_;
    int head_ = 0;
    int queued_ = 0;
};

// Replaces the edges after positions p and q by (p, q) and their successors.
void reverseBetween(Tour& tour, int p, int q) {
    const auto first = tour.cities.begin();
    if (p < q) {
        std::reverse(first + p + 1, first + q + 1);
    } else {
        std::reverse(first + q + 1, first + p + 1);
    }
}

// The first improving 2-opt move from city a's edges to a neighbour c.
bool twoOptFrom(GranularRoute& r, int16_t a) {
    const int i = r.position(a);
    for (const int step : {1, -1}) {
        const int ib = step > 0 ? r.next(i) : r.previous(i);
        if (ib < 0) {
            continue;
        }
        const int16_t b = r.at(ib);
        const int64_t ab = r.d(a, b);
        for (const int16_t c : r.lists().nearest(a)) {
            const int64_t ac = r.d(a, c);
            if (ac >= ab) {
                break;
            }
            const int ic = r.position(c);
            if (ic < 0) { // not on this route
                continue;
            }
            const int id = step > 0 ? r.next(ic) : r.previous(ic);
            if (id < 0) {
                // c ends an open route: turning the run from b to c round
                // swaps the edge a b for a c (never moving a depot set first).
                if (c == b || (step < 0 && r.realigned())) {
                    continue;
                }
                r.beginMove();
                const auto first = r.tour().cities.begin();
                if (step > 0) {
                    std::reverse(first + ib, first + r.count());
                } else {
                    std::reverse(first, first + ib + 1);
                }
                if (r.keepMove()) {
                    for (const int16_t city : {a, b, c}) {
                        r.wake(city);
                    }
                    return true;
                }
                continue;
            }
            if (c == b || r.at(id) == a) {
                continue;
            }
            const int16_t e = r.at(id);
            if (ac + r.d(b, e) >= ab + r.d(c, e)) {
                continue;
            }
            r.beginMove();
            // Forwards the edges follow a and c; backwards they lead to them.
            if (step > 0) {
                reverseBetween(r.tour(), i, ic);
            } else {
                reverseBetween(r.tour(), ib, id);
            }
            if (r.keepMove()) {
                for (const int16_t city : {a, b, c, e}) {
                    r.wake(city);
                }
                return true;
            }
        }
    }
    return false;
}

// A run of positions s .. e moved behind position g, reversed or not.
void moveRun(Tour& tour, int s, int e, int g, bool reversed) {
    const auto first = tour.cities.begin();
    int at = 0;
    if (g < s) {
        std::rotate(first + g + 1, first + s, first + e + 1);
        at = g + 1;
    } else {
        std::rotate(first + s, first + e + 1, first + g + 1);
        at = g - (e - s);
    }
    if (reversed) {
        std::reverse(first + at, first + at + (e - s) + 1);
    }
}

// The first improving Or-opt move of a run that city x ends, next to a
// neighbour of x.
bool orOptFrom(GranularRoute& r, int16_t x, int longest) {
    const int n = r.count();
    const int ix = r.position(x);
    for (int len = 1; len <= longest && len <= n - 3; ++len) {
        for (const bool xFirst : {true, false}) {
            const int s = xFirst ? ix : ix - len + 1;
            const int e = s + len - 1;
            if (s < 0 || e >= n) {
                continue;
            }
            bool holdsDepot = false;
            for (int i = s; i <= e; ++i) {
                holdsDepot = holdsDepot || r.at(i) == 0;
            }
            const int p = r.previous(s);
            const int q = r.next(e);
            if (holdsDepot || p < 0 || q < 0) {
                continue;
            }
            const int64_t gain =
                r.d(r.at(p), r.at(s)) + r.d(r.at(e), r.at(q)) - r.d(r.at(p), r.at(q));
            for (const int16_t c : r.lists().nearest(x)) {
                if (r.d(x, c) >= gain) {
                    break;
                }
                const int ic = r.position(c);
                if (ic < 0 || (s <= ic && ic <= e)) {
                    continue;
                }
                // The gap after c, x first when it heads the run; the gap
                // before c, x last.
                for (const bool afterC : {true, false}) {
                    const int g = afterC ? ic : r.previous(ic);
                    if (g < 0 || r.next(g) < 0 || g == p || (s <= g && g <= e)) {
                        continue;
                    }
                    const bool reversed = afterC != xFirst;
                    if (reversed && !r.reversedToo()) {
                        continue;
                    }
                    const int16_t head = r.at(reversed ? e : s);
                    const int16_t tail = r.at(reversed ? s : e);
                    const int16_t left = r.at(g);
                    const int16_t right = r.at(r.next(g));
                    if (r.d(left, head) + r.d(tail, right) - r.d(left, right) >= gain) {
                        continue;
                    }
                    r.beginMove();
                    const int16_t pc = r.at(p);
                    const int16_t qc = r.at(q);
                    moveRun(r.tour(), s, e, g, reversed);
                    if (r.keepMove()) {
                        for (const int16_t city : {head, tail, left, right, pc, qc}) {
                            r.wake(city);
                        }
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

// The position `steps` places on from position i round a closed route of n.
int around(int i, int steps, int n) {
    const int j = i + steps;
    return j >= n ? j - n : (j < 0 ? j + n : j);
}

// Whether a walk round a closed route from position a in direction `dir`
// meets position b before or at position c.
bool onWay(int a, int b, int c, int dir) {
    if (dir < 0) {
        std::swap(a, c);
    }
    return a <= c ? a <= b && b <= c : b >= a || b <= c;
}

// A city's two neighbours on the route while edges are exchanged; -1 a free end.
struct Ends {
    int16_t city;
    std::array<int16_t, 2> next;
};

// Replaces the `removed` edges of a closed route by the `added` ones when
// the result is one closed route of all its cities, written from the
// route's first city on; otherwise the route stays as it is.
bool exchange(GranularRoute& r, std::span<const std::array<int16_t, 2>> removed,
              std::span<const std::array<int16_t, 2>> added) {
    std::array<Ends, 12> ends{};
    int used = 0;
    auto of = [&](int16_t city) -> Ends& {
        for (int k = 0; k < used; ++k) {
            if (ends[static_cast<std::size_t>(k)].city == city) {
                return ends[static_cast<std::size_t>(k)];
            }
        }
        const int i = r.position(city);
        Ends& e = ends[static_cast<std::size_t>(used++)];
        e = {city, {r.at(r.previous(i)), r.at(r.next(i))}};
        return e;
    };
    auto replace = [&](int16_t u, int16_t from, int16_t to) {
        Ends& e = of(u);
        for (int16_t& v : e.next) {
            if (v == from) {
                v = to;
                return true;
            }
        }
        return false;
    };
    for (const auto& [u, v] : removed) {
        if (!replace(u, v, -1) || !replace(v, u, -1)) {
            return false;
        }
    }
    for (const auto& [u, v] : added) {
        if (!replace(u, -1, v) || !replace(v, -1, u)) {
            return false;
        }
    }
    const int n = r.count();
    auto route = threadScratch<struct Exchanged, int16_t>(static_cast<std::size_t>(n));
    auto neighbours = [&](int16_t city) -> std::array<int16_t, 2> {
        for (int k = 0; k < used; ++k) {
            if (ends[static_cast<std::size_t>(k)].city == city) {
                return ends[static_cast<std::size_t>(k)].next;
            }
        }
        const int i = r.position(city);
        return {r.at(r.previous(i)), r.at(r.next(i))};
    };
    const int16_t start = r.at(0);
    int16_t previous = -1;
    int16_t city = start;
    for (int k = 0; k < n; ++k) {
        if (k > 0 && city == start) {
            return false; // a shorter cycle
        }
        route[static_cast<std::size_t>(k)] = city;
        const auto next = neighbours(city);
        const int16_t step = k == 0 ? next[1] : (next[0] == previous ? next[1] : next[0]);
        previous = city;
        city = step;
    }
    if (city != start) {
        return false;
    }
    r.beginMove();
    std::copy(route.begin(), route.end(), r.tour().cities.begin());
    return r.keepMove();
}

// The first improving sequential 3-opt move from city t1 (depth 3 of
// Lin and Kernighan's search): the edge t1 t2 goes for t2 t3 with t3 near
// t2, t3 t4 for t4 t5 with t5 near t4, and t5 t6 for t6 t1, each partial sum
// of gains positive; a 2-opt move when closing at t4 already gains. A closed
// route with a symmetric table only.
bool threeOptFrom(GranularRoute& r, int16_t t1) {
    using Edge = std::array<int16_t, 2>;
    const int n = r.count();
    const int i1 = r.position(t1);
    for (const int dir : {1, -1}) {
        const int i2 = around(i1, dir, n);
        const int16_t t2 = r.at(i2);
        const int64_t g0 = r.d(t1, t2);
        for (const int16_t t3 : r.lists().nearest(t2)) {
            const int64_t g1 = g0 - r.d(t2, t3);
            if (g1 <= 0) {
                break;
            }
            const int i3 = r.position(t3);
            if (i3 < 0 || t3 == t1 || i3 == around(i2, dir, n)) {
                continue;
            }
            // t4 after t3 along the walk leaves t2 .. t3 a cycle that t5
            // t6 must open; t4 before t3 leaves one path.
            for (const bool after : {true, false}) {
                const int i4 = around(i3, after ? dir : -dir, n);
                const int16_t t4 = r.at(i4);
                if (t4 == t2) {
                    continue;
                }
                const int64_t g2 = g1 + r.d(t3, t4);
                if (!after && g2 - r.d(t4, t1) > 0) {
                    const std::array<Edge, 2> out{{{t1, t2}, {t3, t4}}};
                    const std::array<Edge, 2> in{{{t2, t3}, {t4, t1}}};
                    if (exchange(r, out, in)) {
                        for (const int16_t city : {t1, t2, t3, t4}) {
                            r.wake(city);
                        }
                        return true;
                    }
                }
                for (const int16_t t5 : r.lists().nearest(t4)) {
                    const int64_t g3 = g2 - r.d(t4, t5);
                    if (g3 <= 0) {
                        break;
                    }
                    const int i5 = r.position(t5);
                    if (i5 < 0 || t5 == t1 || t5 == t3 || i5 == around(i4, 1, n) ||
                        i5 == around(i4, -1, n)) {
                        continue;
                    }
                    for (const int side : {dir, -dir}) {
                        const int i6 = around(i5, side, n);
                        const int16_t t6 = r.at(i6);
                        const bool valid =
                            after ? onWay(i2, i5, i3, dir) && onWay(i2, i6, i3, dir)
                                  : (onWay(i3, i5, i1, dir) ? side == -dir : side == dir);
                        if (!valid || t6 == t1 || g3 + r.d(t5, t6) - r.d(t6, t1) <= 0) {
                            continue;
                        }
                        const std::array<Edge, 3> out{{{t1, t2}, {t3, t4}, {t5, t6}}};
                        const std::array<Edge, 3> in{{{t2, t3}, {t4, t5}, {t6, t1}}};
                        if (exchange(r, out, in)) {
                            for (const int16_t city : {t1, t2, t3, t4, t5, t6}) {
                                r.wake(city);
                            }
                            return true;
                        }
                    }
                }
            }
        }
    }
    return false;
}

} // namespace

void granularThreeOpt(Tour& tour, const NeighbourLists& neighbours,
                      std::span<const int16_t> since) {
    if (tour.cityCount < 6) {
        return;
    }
    GranularRoute route(tour, neighbours, since);
    if (!route.closed() || !route.exact()) {
        return;
    }
    route.run([&route](int16_t t1) {
        bool moved = false;
        while (threeOptFrom(route, t1)) {
            moved = true;
        }
        return moved;
    });
}

void granularTwoOpt(Tour& tour, const NeighbourLists& neighbours, std::span<const int16_t> since) {
    if (tour.cityCount < 4) {
        return;
    }
    GranularRoute route(tour, neighbours, since);
    route.run([&route](int16_t a) {
        bool moved = false;
        while (twoOptFrom(route, a)) {
            moved = true;
        }
        return moved;
    });
}

void granularOrOpt(Tour& tour, int16_t m, const NeighbourLists& neighbours,
                   std::span<const int16_t> since) {
    if (tour.cityCount < 4) {
        return;
    }
    GranularRoute route(tour, neighbours, since);
    const int longest = std::max<int>(1, m);
    route.run([&route, longest](int16_t x) {
        bool moved = false;
        while (orOptFrom(route, x, longest)) {
            moved = true;
        }
        return moved;
    });
}

} // namespace halvane
