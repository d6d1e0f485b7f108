#include "routing/granular_passes.h"

#include "base/thread_scratch.h"
#include "plan/tour.h"
#include "routing/checked_move.h"
#include "world/neighbour_lists.h"
#include "world/world.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace halvane {

namespace {

// One route with each city's position and a queue of the cities to look at.
class GranularRoute {
public:
    GranularRoute(Tour& tour, const NeighbourLists& lists)
        : tour_(tour), world_(tour.world()), lists_(lists), n_(tour.cityCount),
          closed_(world_.testFlags(flag::RET2DEP)), check_(tour, world_.symmetricDistances()),
          capacity_(world_.getCities()),
          position_(threadScratch<struct Positions, int>(static_cast<std::size_t>(capacity_))),
          queue_(threadScratch<struct Queue, int16_t>(static_cast<std::size_t>(capacity_))),
          waiting_(threadScratch<struct Waiting, bool>(static_cast<std::size_t>(capacity_))) {
        std::fill(position_.begin(), position_.end(), -1);
        std::fill(waiting_.begin(), waiting_.end(), false);
        index();
        for (int i = 0; i < n_; ++i) {
            wake(at(i));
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

} // namespace

void granularTwoOpt(Tour& tour, const NeighbourLists& neighbours) {
    if (tour.cityCount < 4) {
        return;
    }
    GranularRoute route(tour, neighbours);
    route.run([&route](int16_t a) {
        bool moved = false;
        while (twoOptFrom(route, a)) {
            moved = true;
        }
        return moved;
    });
}

void granularOrOpt(Tour& tour, int16_t m, const NeighbourLists& neighbours) {
    if (tour.cityCount < 4) {
        return;
    }
    GranularRoute route(tour, neighbours);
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
