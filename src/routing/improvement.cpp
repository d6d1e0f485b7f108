#include "routing/improvement.h"

#include "base/cost.h"
#include "base/thread_scratch.h"
#include "plan/tour.h"
#include "routing/checked_move.h"
#include "routing/mutations.h"
#include "world/world.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>

namespace halvane {

namespace {

int32_t sum(int32_t a, int32_t b, int32_t c = 0) {
    return addCost(addCost(a, b), c);
}

// The route as the passes read it, read again after every move: each
// position's row of the distance table, the length of each edge (position p
// to p + 1), and which edges are edges of a local optimum. A move whose runs
// and edges are all old was weighed in the optimum and gains nothing; without
// an optimum every edge is new and every move is weighed. The arrays lie in
// buffers of the thread; a pass reads them through a copy of its own, which
// stays in registers across the moves, as a refresh rewrites only what they hold.
class RouteArrays {
public:
    // The distance between the cities at positions p and q.
    int32_t operator()(int p, int q) const { return at_[p].row[tour_->city(q)]; }
    int32_t edge(int p) const { return at_[p].edge; }

    // The first new edge at or after p; n - 1 when there is none.
    int nextNew(int p) const { return at_[p].next; }
    // Edges p .. q are all old: a run of the optimum.
    bool oldRun(int p, int q) const { return nextNew(p) > q; }
    bool oldEdge(int p) const { return nextNew(p) != p; }
    bool oldFirstOfTwoOpt(int p) const { return at_[p].firstOfTwoOpt; }

protected:
    // What the scan knows of position p, together so that one pointer reaches it all.
    struct Position {
        const int32_t* row;
        int32_t edge;
        int16_t next;
        bool firstOfTwoOpt;
    };

    explicit RouteArrays(const Tour& tour)
        : tour_(&tour),
          at_(threadScratch<RouteArrays, Position>(static_cast<std::size_t>(tour.cityCount))
                  .data()) {}

    const Tour* tour_;
    Position* at_;
};

class RouteScan : public RouteArrays {
public:
    RouteScan(const Tour& tour, const LocalOptimum* optimum)
        : RouteArrays(tour), distances_(tour.world().distances), optimum_(optimum) {
        if (optimum != nullptr) {
            positions_.emplace(optimum->route(), tour.world().getCities());
        }
        refresh();
    }

    void refresh() {
        const Tour& tour = *tour_;
        const int n = tour.cityCount;
        if (n < 1) {
            return;
        }
        for (int p = 0; p < n; ++p) {
            at_[p].row = distances_.row(tour.city(p));
        }
        at_[n - 1].next = static_cast<int16_t>(n - 1);
        for (int p = n - 2; p >= 0; --p) {
            at_[p].edge = (*this)(p, p + 1);
            bool old = false;
            at_[p].firstOfTwoOpt = false;
            if (positions_) {
                const int a = positions_->position(tour.city(p));
                old = a != LocalOptimum::absent && positions_->position(tour.city(p + 1)) == a + 1;
                // The optimum's 2-opt pass took first edges up to its n - 4 only.
                at_[p].firstOfTwoOpt = old && a <= optimum_->count() - 4;
            }
            at_[p].next = old ? at_[p + 1].next : static_cast<int16_t>(p);
        }
    }

private:
    const DistanceTable& distances_;
    const LocalOptimum* optimum_;
    std::optional<OptimumPositions> positions_;
};

// A pass either makes every move it finds (Make) or only looks whether there
// is one and changes nothing (Look).
enum class Pass { Make, Look };

// The moves are cyclic. An open route keeps its first city first (but under
// REALIGN, which puts the depot first), so that a move changes only the edges
// it exchanges, as on a closed route.
bool keepsFirstCity(const World& world) {
    return !world.testFlags(flag::RET2DEP) && !world.testFlags(flag::REALIGN);
}

// Where the edges a move exchanges tell its gain exactly: a symmetric table,
// and a closed route or one that keeps its first city.
bool exactMoves(const World& world) {
    return world.symmetricDistances() &&
           (world.testFlags(flag::RET2DEP) || !world.testFlags(flag::REALIGN));
}

CheckedMove checkedMove(Tour& tour) {
    return CheckedMove(tour, exactMoves(tour.world()));
}

// Turns the route round until `first` leads again.
void putFirst(Tour& tour, int16_t first) {
    const auto begin = tour.cities.begin();
    const auto end = begin + tour.cityCount;
    std::rotate(begin, std::find(begin, end, first), end);
}

// Whether the move that the edges say gains really shortens the route; made
// in a Make pass, only tried in a Look pass.
template <typename Move> bool gains(CheckedMove& check, RouteScan& d, Pass pass, Move move) {
    if (check.exact() && pass == Pass::Look) {
        return true;
    }
    check.begin();
    move();
    const bool kept = check.keep();
    if (kept && pass == Pass::Look) {
        check.undo();
    }
    d.refresh();
    return kept;
}

// Puts the run s .. e after position j, turned round when reversed.
void moveRun(Tour& tour, int s, int e, int j, bool reversed) {
    const int16_t first = tour.city(0);
    if (reversed) {
        // Reversed in place, not with invert: its realign could turn the
        // route, and the translocation would then move another run.
        std::reverse(tour.cities.begin() + s, tour.cities.begin() + e + 1);
    }
    translocate(tour, static_cast<int16_t>(s), static_cast<int16_t>(e), static_cast<int16_t>(j));
    if (keepsFirstCity(tour.world())) {
        putFirst(tour, first);
    }
}

// Exchanges the edges after positions i and j by reversing the run between.
void exchangeEdges(Tour& tour, int i, int j) {
    // For j < i the run i+1 .. j passes the route's end; the run j+1 .. i,
    // turned instead, gives the same cycle with the ends kept.
    if (j < i && keepsFirstCity(tour.world())) {
        invert(tour, static_cast<int16_t>(j + 1), static_cast<int16_t>(i));
    } else {
        invert(tour, static_cast<int16_t>(i + 1), static_cast<int16_t>(j));
    }
}

// The moves, kept out of the scans' loops, which seldom get to them.
[[gnu::noinline]] bool orOptMove(CheckedMove& check, RouteScan& d, Pass pass, Tour& tour, int s,
                                 int e, int j, bool reversed) {
    return gains(check, d, pass, [&] { moveRun(tour, s, e, j, reversed); });
}

[[gnu::noinline]] bool twoOptMove(CheckedMove& check, RouteScan& d, Pass pass, Tour& tour, int i,
                                  int j) {
    return gains(check, d, pass, [&] { exchangeEdges(tour, i, j); });
}

// True when the pass found a move.
[[gnu::noinline]] bool orOptPass(Tour& tour, int16_t k, bool reversedToo, RouteScan& scan,
                                 Pass pass) {
    const RouteArrays d = scan;
    CheckedMove check = checkedMove(tour);
    const int n = tour.cityCount;
    bool found = false;
    for (int i = 0; i < n - k - 2; ++i) {
        // The run s .. e between positions i and e + 1.
        const int s = i + 1;
        const int e = i + k + 1;
        // Read again after a move: the scan goes on over the changed route.
        int32_t around = 0;  // the edges into and out of the run
        int32_t bridged = 0; // the edge that closes the gap the run leaves
        bool oldRun = false;
        const auto read = [&] {
            around = sum(d.edge(i), d.edge(e));
            bridged = d(i, e + 1);
            oldRun = d.oldRun(i, e);
        };
        read();
        for (int j = 0; j < n - 1; ++j) {
            // With the run old, only the moves to new edges can gain.
            if (oldRun) {
                j = d.nextNew(j);
                if (j >= n - 1) {
                    break;
                }
            }
            if (i <= j && j <= e) {
                continue;
            }
            if (sum(bridged, d(j, s), d(e, j + 1)) < sum(around, d.edge(j)) &&
                orOptMove(check, scan, pass, tour, s, e, j, false)) {
                if (pass == Pass::Look) {
                    return true;
                }
                read();
                found = true;
            }
            if (reversedToo && !(oldRun && d.oldEdge(j)) &&
                sum(bridged, d(j, e), d(s, j + 1)) < sum(around, d.edge(j)) &&
                orOptMove(check, scan, pass, tour, s, e, j, true)) {
                if (pass == Pass::Look) {
                    return true;
                }
                read();
                found = true;
            }
        }
    }
    return found;
}

[[gnu::noinline]] bool twoOptPass(Tour& tour, RouteScan& scan, Pass pass) {
    const RouteArrays d = scan;
    CheckedMove check = checkedMove(tour);
    const int n = tour.cityCount;
    bool found = false;
    for (int i = 0; i < n - 3; ++i) {
        for (int j = 0; j < n - 1; ++j) {
            if (d.oldFirstOfTwoOpt(i)) {
                j = d.nextNew(j);
                if (j >= n - 1) {
                    break;
                }
            }
            if (j - i < 2 && i - j < 2) {
                continue;
            }
            if (sum(d(i, j), d(i + 1, j + 1)) < sum(d.edge(i), d.edge(j)) &&
                twoOptMove(check, scan, pass, tour, i, j)) {
                if (pass == Pass::Look) {
                    return true;
                }
                found = true;
            }
        }
    }
    return found;
}

// Or-opt with k = orOpt-1 .. 0, then 2-opt; true when a pass found a move.
bool step(Tour& tour, const ImprovementSettings& settings, RouteScan& d, Pass pass) {
    bool found = false;
    for (int k = settings.orOpt - 1; k >= 0; --k) {
        found = orOptPass(tour, static_cast<int16_t>(k), settings.reversedRuns, d, pass) || found;
        if (found && pass == Pass::Look) {
            return true;
        }
    }
    if (settings.twoOpt) {
        found = twoOptPass(tour, d, pass) || found;
    }
    return found;
}

} // namespace

ImprovementSettings improvementSettings(const World& world) {
    return {world.getOrOpt(), world.testFlags(flag::TWOOPT), world.testFlags(flag::EXTOROPT),
            world.distances.stamp()};
}

void improve(Tour& tour, const ImprovementSettings& settings) {
    LocalOptimum& optimum = tour.optimum;
    // A move's gain depends only on the cities it touches where the edges
    // tell it exactly; elsewhere nothing learnt of a route holds for the next.
    const bool exact = exactMoves(tour.world());
    bool found = false;
    {
        RouteScan known(tour, exact && optimum.holdsFor(settings) ? &optimum : nullptr);
        found = step(tour, settings, known, Pass::Make);
        if (found) {
            // Whether the route the moves left is a local optimum too.
            known.refresh();
            found = step(tour, settings, known, Pass::Look);
        }
    }
    // The scan has let go of the positions that recording takes.
    if (!found && exact) {
        optimum.record(tour.cities.data(), tour.cityCount, settings);
    }
}

} // namespace halvane
