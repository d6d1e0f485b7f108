#include "routing/cross_truck_moves.h"

#include "base/thread_scratch.h"
#include "plan/individual.h"
#include "plan/scratch_pair.h"
#include "plan/tour.h"
#include "routing/route_passes.h"
#include "world/neighbour_lists.h"
#include "world/world.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

namespace halvane {

namespace {

// Route positions from .. to of one truck (empty when from > to), read
// backwards when reversed.
struct Piece {
    int t;
    int from;
    int to;
    bool reversed = false;
};

// A route built from pieces, as positions of the trucks' current routes.
using Chain = std::initializer_list<Piece>;

class CrossSearch {
public:
    CrossSearch(Individual& individual, const RoutePasses& passes, PairScan scan)
        : plan_(individual), world_(individual.world()), trucks_(individual.tourCount()),
          longest_(std::max<int>(1, passes.settings.orOpt)), passes_(passes),
          neighbours_(passes.neighbours),
          marks_(neighbours_ == nullptr ? NeighbourLists::Marks(nullptr, 0) : neighbours_->marks()),
          closed_(world_.testFlags(flag::RET2DEP)), reversedToo_(world_.testFlags(flag::EXTOROPT)),
          evaluated_(world_.testFlags(flag::PACKING) || world_.countsMass()),
          minCities_(1 + Individual::leastCitiesPerTour(world_)), scratch_(individual),
          sums_(threadSums(trucks_)), length_(zeroed<struct Lengths, int64_t>(trucks_)),
          penalty_(zeroed<struct Penalties, int32_t>(trucks_)),
          depot_(zeroed<struct Depots, int>(trucks_)),
          restricted_(scan == PairScan::linkedInFleets && neighbours_ != nullptr &&
                      trucks_ > maxUnrestricted),
          massChecked_(world_.getMassCheck() != 0 && world_.countsMass() &&
                       !world_.testFlags(flag::PACKING)),
          room_(world_.volumeCapacity()) {
        if (massChecked_) {
            weighCities();
        }
    }

    // The route passes measure every truck again, so one measure up front serves.
    void run() {
        measureAll();
        if (restricted_) {
            linkTrucks();
        }
        for (;;) {
            bool moved = false;
            while (crossRound()) {
                moved = true;
            }
            if (!moved || !routePasses()) {
                return;
            }
        }
    }

private:
    int count(int t) const { return plan_.tour(t).cityCount; }
    int16_t city(int t, int i) const { return plan_.tour(t).city(i); }
    int64_t d(int16_t a, int16_t b) const { return world_.distance(a, b); }

    bool linked(int16_t a, int16_t b) const {
        return neighbours_ == nullptr || marks_.near(a, b) || marks_.near(b, a);
    }

    // With loads (PACKING or masses) the truck's evaluated fitness, then its
    // route's measures.
    void measure(int t) {
        if (evaluated_) {
            scratch_.measure(t);
            takePenalty(t);
        }
        measureRoute(t);
    }

    // The penalty of an evaluated truck.
    void takePenalty(int t) { penalty_[static_cast<std::size_t>(t)] = plan_.tour(t).penalty; }

    // Prefix sums of the route forwards and backwards, its length and where
    // its depot is.
    void measureRoute(int t) {
        const auto k = static_cast<std::size_t>(t);
        const int n = count(t);
        RouteSums& sums = sums_[k];
        if (sums.forward.size() < static_cast<std::size_t>(n) + 1) {
            sums.forward.resize(static_cast<std::size_t>(n) + 1);
            sums.backward.resize(static_cast<std::size_t>(n) + 1);
        }
        sums.forward[0] = 0;
        sums.backward[0] = 0;
        for (int i = 0; i + 1 < n; ++i) {
            const auto j = static_cast<std::size_t>(i);
            sums.forward[j + 1] = sums.forward[j] + d(city(t, i), city(t, i + 1));
            sums.backward[j + 1] = sums.backward[j] + d(city(t, i + 1), city(t, i));
        }
        length_[k] = cost({{t, 0, n - 1}});
        if (massChecked_) {
            if (sums.mass.size() < static_cast<std::size_t>(n) + 1) {
                sums.mass.resize(static_cast<std::size_t>(n) + 1);
            }
            sums.mass[0] = 0;
            for (int i = 0; i < n; ++i) {
                const auto j = static_cast<std::size_t>(i);
                sums.mass[j + 1] = sums.mass[j] + cityMass_[static_cast<std::size_t>(city(t, i))];
            }
        }
        if (massChecked_ && room_ > 0) {
            if (sums.volume.size() < static_cast<std::size_t>(n) + 1) {
                sums.volume.resize(static_cast<std::size_t>(n) + 1);
            }
            sums.volume[0] = 0;
            for (int i = 0; i < n; ++i) {
                const auto j = static_cast<std::size_t>(i);
                sums.volume[j + 1] =
                    sums.volume[j] + cityVolume_[static_cast<std::size_t>(city(t, i))];
            }
        }
        depot_[k] = 0;
        for (int i = 0; i < n; ++i) {
            if (city(t, i) == 0) {
                depot_[k] = i;
            }
        }
    }

    void measureAll() {
        for (int t = 0; t < trucks_; ++t) {
            measure(t);
        }
    }

    int16_t first(const Piece& p) const { return city(p.t, p.reversed ? p.to : p.from); }
    int16_t last(const Piece& p) const { return city(p.t, p.reversed ? p.from : p.to); }

    // The length of the route the pieces make, in their order.
    int64_t cost(Chain chain) const {
        int64_t sum = 0;
        int16_t head = -1;
        int16_t tail = -1;
        for (const Piece& p : chain) {
            if (p.from > p.to) {
                continue;
            }
            const auto k = static_cast<std::size_t>(p.t);
            const auto from = static_cast<std::size_t>(p.from);
            const auto to = static_cast<std::size_t>(p.to);
            const RouteSums& sums = sums_[k];
            sum += p.reversed ? sums.backward[to] - sums.backward[from]
                              : sums.forward[to] - sums.forward[from];
            if (tail >= 0) {
                sum += d(tail, first(p));
            } else {
                head = first(p);
            }
            tail = last(p);
        }
        if (closed_ && tail >= 0) {
            sum += d(tail, head);
        }
        return sum;
    }

    bool holdsDepot(int t, int from, int to) const {
        const int at = depot_[static_cast<std::size_t>(t)];
        return city(t, at) == 0 && from <= at && at <= to;
    }

    // Writes the chains as the new routes of trucks a and b (into the scratch
    // tours), moves the packs of the cities that change truck, and keeps the
    // result when it is better.
    bool apply(int a, int b, Chain chainA, Chain chainB, int64_t newLengths) {
        if (massChecked_ && (overloads(a, chainA) || overloads(b, chainB))) {
            return false;
        }
        scratch_.begin(a, b);
        const std::array<Chain, 2> chains{chainA, chainB};
        for (std::size_t s = 0; s < 2; ++s) {
            Tour& out = s == 0 ? scratch_.first() : scratch_.second();
            out.roomForCities(count(a) + count(b));
            int n = 0;
            for (const Piece& p : chains[s]) {
                for (int i = p.from; i <= p.to; ++i) {
                    out.city(n++) = city(p.t, p.reversed ? p.to - (i - p.from) : i);
                }
            }
            out.cityCount = static_cast<int16_t>(n);
        }
        scratch_.second().takePacksOf(scratch_.first());
        scratch_.first().takePacksOf(scratch_.second());
        if (evaluated_) {
            if (!scratch_.tryKeep()) {
                return false;
            }
            takePenalty(a);
            takePenalty(b);
            measureRoute(a);
            measureRoute(b);
            relink(a, b);
            return true;
        }
        scratch_.first().realign();
        scratch_.second().realign();
        if (turnedLength(newLengths) >=
            length_[static_cast<std::size_t>(a)] + length_[static_cast<std::size_t>(b)]) {
            return false;
        }
        scratch_.keep();
        measureRoute(a);
        measureRoute(b);
        relink(a, b);
        return true;
    }

    // The mass, and under CargoVolume the volume, of every city's packs.
    void weighCities() {
        const int n = world_.getCities();
        cityMass_ = threadScratch<struct CityMass, int64_t>(static_cast<std::size_t>(n));
        cityVolume_ = threadScratch<struct CityVolume, int64_t>(static_cast<std::size_t>(n));
        for (int16_t x = 0; x < n; ++x) {
            int64_t sum = 0;
            int64_t space = 0;
            for (const Placement& p : world_.packsOf(x)) {
                sum += world_.massOf(p.id);
                space += volume(p.size);
            }
            cityMass_[static_cast<std::size_t>(x)] = sum;
            cityVolume_[static_cast<std::size_t>(x)] = space;
        }
    }

    // Whether the route the chain makes for truck t carries more than the
    // mass capacity and more than t carries now, or under CargoVolume fills
    // more than the loading space and more than t fills now.
    bool overloads(int t, Chain chain) const {
        return beyond(t, chain, false, world_.massCapacity) ||
               (room_ > 0 && beyond(t, chain, true, room_));
    }

    // The chain's mass (or volume) past the capacity and what t has now.
    bool beyond(int t, Chain chain, bool byVolume, int64_t capacity) const {
        const auto sumsOf = [&](int truck) -> const std::vector<int64_t>& {
            const auto& sums = sums_[static_cast<std::size_t>(truck)];
            return byVolume ? sums.volume : sums.mass;
        };
        int64_t sum = 0;
        for (const Piece& p : chain) {
            if (p.from <= p.to) {
                const std::vector<int64_t>& before = sumsOf(p.t);
                sum += before[static_cast<std::size_t>(p.to) + 1] -
                       before[static_cast<std::size_t>(p.from)];
            }
        }
        return sum > capacity && sum > sumsOf(t)[static_cast<std::size_t>(count(t))];
    }

    // Under REALIGN an open route turned to start at the depot can differ in
    // length from the chain measured: the scratch routes as turned count.
    int64_t turnedLength(int64_t chainLength) const {
        if (!world_.testFlags(flag::REALIGN) || closed_) {
            return chainLength;
        }
        return openLength(scratch_.first()) + openLength(scratch_.second());
    }

    int64_t openLength(const Tour& tour) const {
        int64_t sum = 0;
        for (int i = 0; i + 1 < tour.cityCount; ++i) {
            sum += d(tour.city(i), tour.city(i + 1));
        }
        return sum;
    }

    // Whether a move whose routes have these lengths may lower the fitness.
    // A relocation may lower the penalties (by at most both trucks' whole
    // penalties); the exchanges, tried far more often, must shorten the routes.
    bool promising(int a, int b, int64_t newLengths, bool mayUnload = false) const {
        const auto ka = static_cast<std::size_t>(a);
        const auto kb = static_cast<std::size_t>(b);
        int64_t bound = length_[ka] + length_[kb];
        if (evaluated_ && mayUnload) {
            bound += int64_t{penalty_[ka]} + penalty_[kb];
        }
        return newLengths < bound;
    }

    bool crossRound() {
        const auto wanted = [this](int a, int b) { return !restricted_ || mayLink(a, b); };
        return scratch_.eachPair(wanted, [this](int a, int b) {
            bool moved = relocate(a, b);
            if (a < b) {
                moved = exchange(a, b) || moved;
                moved = exchangeTails(a, b) || moved;
            }
            return moved;
        });
    }

    // Runs of truck a into truck b at their best place.
    bool relocate(int a, int b) {
        bool moved = false;
        for (int len = 1; len <= longest_; ++len) {
            for (int s = 0; s + len <= count(a); ++s) {
                moved = relocateRun(a, b, s, s + len - 1) || moved;
            }
        }
        return moved;
    }

    // Positions p at which a run of a's cities s .. e may enter truck b
    // linked to a neighbour: in a fleet only those next to the run's ends'
    // links, as found; else every one in order.
    std::span<const int> placesFor(int a, int b, int s, int e) {
        const int nb = count(b);
        candidates_.clear();
        if (!restricted_ || nb == 0) {
            for (int p = 0; p <= nb; ++p) {
                candidates_.push_back(p);
            }
            return candidates_;
        }
        for (const int end : {s, e}) {
            forLinksIn(a, end, b, [&](int q) {
                candidates_.push_back(q);
                candidates_.push_back(q + 1);
                if (q == 0) {
                    candidates_.push_back(nb);
                }
                if (q == nb - 1) {
                    candidates_.push_back(0);
                }
            });
        }
        return distinctCandidates();
    }

    bool relocateRun(int a, int b, int s, int e) {
        const int len = e - s + 1;
        if (e >= count(a) || count(a) - len < minCities_ || holdsDepot(a, s, e)) {
            return false;
        }
        const std::span<const int> places = placesFor(a, b, s, e);
        if (places.empty()) {
            return false;
        }
        const int64_t rest = cost({{a, 0, s - 1}, {a, e + 1, count(a) - 1}});
        int64_t best = 0;
        int bestAt = -1;
        bool bestReversed = false;
        const int nb = count(b);
        for (const int p : places) {
            // An empty route has no cities the run could link to: it takes any run.
            const bool empty = nb == 0;
            const int16_t before = empty ? int16_t{0} : city(b, p == 0 ? nb - 1 : p - 1);
            const int16_t after = empty ? int16_t{0} : city(b, p == nb ? 0 : p);
            for (const bool reversed : {false, true}) {
                if (reversed && !reversedToo_) {
                    break;
                }
                const Piece run{a, s, e, reversed};
                if (!empty && !linked(before, first(run)) && !linked(last(run), after)) {
                    continue;
                }
                const int64_t c = cost({{b, 0, p - 1}, run, {b, p, nb - 1}});
                if (bestAt < 0 || c < best) {
                    best = c;
                    bestAt = p;
                    bestReversed = reversed;
                }
            }
        }
        if (bestAt < 0 || !promising(a, b, rest + best, true)) {
            return false;
        }
        const Piece run{a, s, e, bestReversed};
        return apply(a, b, {{a, 0, s - 1}, {a, e + 1, count(a) - 1}},
                     {{b, 0, bestAt - 1}, run, {b, bestAt, nb - 1}}, rest + best);
    }

    // Two runs of up to the longest length, one of each truck, trade places.
    // In a fleet the runs start where a's city before the run or its first
    // links to b's first or the city before it.
    bool exchange(int a, int b) {
        bool moved = false;
        if (restricted_) {
            for (int s = 0; s < count(a); ++s) {
                const int na = count(a);
                const int nb = count(b);
                candidates_.clear();
                forLinksIn(a, s == 0 ? na - 1 : s - 1, b, [&](int q) { candidates_.push_back(q); });
                forLinksIn(a, s, b, [&](int q) { candidates_.push_back(q + 1 == nb ? 0 : q + 1); });
                takeCandidates();
                for (const int u : held_) {
                    for (int la = 1; la <= longest_; ++la) {
                        for (int lb = 1; lb <= longest_; ++lb) {
                            moved = exchangeRuns(a, b, s, s + la - 1, u, u + lb - 1) || moved;
                        }
                    }
                }
            }
            return moved;
        }
        for (int la = 1; la <= longest_; ++la) {
            for (int lb = 1; lb <= longest_; ++lb) {
                for (int s = 0; s + la <= count(a); ++s) {
                    for (int u = 0; u + lb <= count(b); ++u) {
                        moved = exchangeRuns(a, b, s, s + la - 1, u, u + lb - 1) || moved;
                    }
                }
            }
        }
        return moved;
    }

    bool exchangeRuns(int a, int b, int s, int e, int u, int v) {
        const int na = count(a);
        const int nb = count(b);
        if (e >= na || v >= nb || na - (e - s) + (v - u) < minCities_ ||
            nb - (v - u) + (e - s) < minCities_ || holdsDepot(a, s, e) || holdsDepot(b, u, v)) {
            return false;
        }
        if (!linked(city(a, s == 0 ? na - 1 : s - 1), city(b, u)) &&
            !linked(city(b, u == 0 ? nb - 1 : u - 1), city(a, s))) {
            return false;
        }
        for (const bool reverseA : {false, true}) {
            for (const bool reverseB : {false, true}) {
                if ((reverseA || reverseB) && !reversedToo_) {
                    return false;
                }
                const Chain intoA{{a, 0, s - 1}, {b, u, v, reverseB}, {a, e + 1, na - 1}};
                const Chain intoB{{b, 0, u - 1}, {a, s, e, reverseA}, {b, v + 1, nb - 1}};
                const int64_t lengths = cost(intoA) + cost(intoB);
                if (promising(a, b, lengths) && apply(a, b, intoA, intoB, lengths)) {
                    return true;
                }
            }
        }
        return false;
    }

    // Truck a keeps positions 0 .. i and takes b's tail after j, and the
    // other way round; each head keeps its depot. In a fleet only the j
    // where a link joins the new neighbours.
    bool exchangeTails(int a, int b) {
        bool moved = false;
        for (int i = depot_[static_cast<std::size_t>(a)]; i < count(a); ++i) {
            if (restricted_) {
                const int na = count(a);
                const int nb = count(b);
                candidates_.clear();
                forLinksIn(a, i, b, [&](int q) { candidates_.push_back(q == 0 ? nb - 1 : q - 1); });
                forLinksIn(a, (i + 1) % na, b, [&](int q) { candidates_.push_back(q); });
                takeCandidates();
                for (const int j : held_) {
                    moved = exchangeTail(a, b, i, j) || moved;
                }
                continue;
            }
            for (int j = depot_[static_cast<std::size_t>(b)]; j < count(b); ++j) {
                moved = exchangeTail(a, b, i, j) || moved;
            }
        }
        return exchangeTurnedTails(a, b) || moved;
    }

    bool exchangeTail(int a, int b, int i, int j) {
        const int na = count(a);
        const int nb = count(b);
        // A move can shift a depot behind the scan.
        if (i < depot_[static_cast<std::size_t>(a)] || j < depot_[static_cast<std::size_t>(b)] ||
            i >= na || j >= nb || (i == na - 1 && j == nb - 1) ||
            (i + 1) + (nb - 1 - j) < minCities_ || (j + 1) + (na - 1 - i) < minCities_) {
            return false;
        }
        if (!linked(city(a, i), city(b, (j + 1) % nb)) &&
            !linked(city(b, j), city(a, (i + 1) % na))) {
            return false;
        }
        const Chain intoA{{a, 0, i}, {b, j + 1, nb - 1}};
        const Chain intoB{{b, 0, j}, {a, i + 1, na - 1}};
        const int64_t lengths = cost(intoA) + cost(intoB);
        return promising(a, b, lengths) && apply(a, b, intoA, intoB, lengths);
    }

    // Closed routes that start at their depots can also trade a tail for the
    // other's head turned round: a keeps 0 .. i and goes on with b's cities
    // j .. 1; b goes from its depot through a's tail backwards to its own.
    bool exchangeTurnedTails(int a, int b) {
        if (!closed_ || count(a) == 0 || count(b) == 0 || city(a, 0) != 0 || city(b, 0) != 0) {
            return false;
        }
        bool moved = false;
        for (int i = 0; i < count(a); ++i) {
            if (restricted_) {
                const int na = count(a);
                const int nb = count(b);
                candidates_.clear();
                forLinksIn(a, i, b, [&](int q) { candidates_.push_back(q); });
                forLinksIn(a, (i + 1) % na, b,
                           [&](int q) { candidates_.push_back(q == 0 ? nb - 1 : q - 1); });
                takeCandidates();
                for (const int j : held_) {
                    moved = exchangeTurnedTail(a, b, i, j) || moved;
                }
                continue;
            }
            for (int j = 0; j < count(b); ++j) {
                moved = exchangeTurnedTail(a, b, i, j) || moved;
            }
        }
        return moved;
    }

    bool exchangeTurnedTail(int a, int b, int i, int j) {
        const int na = count(a);
        const int nb = count(b);
        if (city(a, 0) != 0 || city(b, 0) != 0 || i >= na || j >= nb || (i == na - 1 && j == 0) ||
            (i + 1) + j < minCities_ || 1 + (na - 1 - i) + (nb - 1 - j) < minCities_) {
            return false;
        }
        if (!linked(city(a, i), city(b, j)) &&
            !linked(city(a, (i + 1) % na), city(b, (j + 1) % nb))) {
            return false;
        }
        const Chain intoA{{a, 0, i}, {b, 1, j, true}};
        const Chain intoB{{b, 0, 0}, {a, i + 1, na - 1, true}, {b, j + 1, nb - 1}};
        const int64_t lengths = cost(intoA) + cost(intoB);
        return promising(a, b, lengths) && apply(a, b, intoA, intoB, lengths);
    }

    // Calls found(q) with the position q in truck b of every link of the
    // city at position i of truck a that b serves, its depot included. The
    // links of a's cities are looked up once per truck, and picked for b
    // once per pair; until a move changes the routes.
    template <typename Found> void forLinksIn(int a, int i, int b, Found found) {
        if (!gathered_ || gatheredA_ != a || gatheredB_ != b) {
            gatherLinks(a, b);
        }
        const auto k = static_cast<std::size_t>(i);
        for (int l = gatheredStart_[k]; l < gatheredStart_[k + 1]; ++l) {
            found(gatheredAt_[static_cast<std::size_t>(l)]);
        }
    }

    // The positions in b of the links of a's cities that b serves, its depot
    // included, in route and link order; and where each of a's positions starts.
    void gatherLinks(int a, int b) {
        if (!looked_ || lookedA_ != a) {
            lookUpLinks(a);
        }
        gatheredStart_.clear();
        gatheredAt_.clear();
        const int depot = hasDepot(b) ? depot_[static_cast<std::size_t>(b)] : -1;
        const auto kb = static_cast<std::size_t>(b);
        auto link = lookedAt_.begin() + servedStart_[kb];
        const auto linksEnd = lookedAt_.begin() + servedStart_[kb + 1];
        auto depotLink = depotLinks_.begin();
        const auto depotEnd = depot < 0 ? depotLink : depotLinks_.end();
        while (link != linksEnd || depotLink != depotEnd) {
            const bool toDepot =
                link == linksEnd || (depotLink != depotEnd && depotLink->order < link->order);
            const Served& next = toDepot ? *depotLink++ : *link++;
            while (static_cast<int>(gatheredStart_.size()) <= next.from) {
                gatheredStart_.push_back(static_cast<int>(gatheredAt_.size()));
            }
            gatheredAt_.push_back(toDepot ? depot : next.at);
        }
        while (static_cast<int>(gatheredStart_.size()) <= count(a)) {
            gatheredStart_.push_back(static_cast<int>(gatheredAt_.size()));
        }
        gathered_ = true;
        gatheredA_ = a;
        gatheredB_ = b;
    }

    // The links of truck a's cities, each with the position that has it and
    // where it comes in route and link order: those to the depot apart, the
    // others by the truck that serves them, at their position there.
    void lookUpLinks(int a) {
        lookedAt_.clear();
        depotLinks_.clear();
        std::fill(servedStart_.begin(), servedStart_.end(), 0);
        int order = 0;
        for (int i = 0; i < count(a); ++i) {
            const auto x = static_cast<std::size_t>(city(a, i));
            for (int l = linkStart_[x]; l < linkStart_[x + 1]; ++l, ++order) {
                const auto y = static_cast<std::size_t>(links_[static_cast<std::size_t>(l)]);
                if (y == 0) {
                    depotLinks_.push_back({order, i, 0});
                    continue;
                }
                // A city the evaluation left out of its route keeps its old marks.
                const int t = truckOf_[y];
                const int q = positionOf_[y];
                if (t >= 0 && q < count(t) && city(t, q) == static_cast<int16_t>(y)) {
                    unsorted_.push_back({order, i, q});
                    servedBy_.push_back(t);
                    ++servedStart_[static_cast<std::size_t>(t) + 1];
                }
            }
        }
        for (std::size_t t = 0; t < static_cast<std::size_t>(trucks_); ++t) {
            servedStart_[t + 1] += servedStart_[t];
        }
        lookedAt_.resize(unsorted_.size());
        // Counting sort by truck keeps each truck's links in order.
        fillAt_.assign(servedStart_.begin(), servedStart_.end() - 1);
        for (std::size_t k = 0; k < unsorted_.size(); ++k) {
            const auto t = static_cast<std::size_t>(servedBy_[k]);
            lookedAt_[static_cast<std::size_t>(fillAt_[t]++)] = unsorted_[k];
        }
        unsorted_.clear();
        servedBy_.clear();
        looked_ = true;
        lookedA_ = a;
    }

    // The candidates without repeats, in the order found.
    std::span<const int> distinctCandidates() {
        ++seenClock_;
        std::size_t n = 0;
        for (const int p : candidates_) {
            uint32_t& mark = seen_[static_cast<std::size_t>(p)];
            if (mark != seenClock_) {
                mark = seenClock_;
                candidates_[n++] = p;
            }
        }
        candidates_.resize(n);
        return candidates_;
    }

    // The candidates into held_, which a move's own searches leave as it is.
    void takeCandidates() {
        distinctCandidates();
        held_.assign(candidates_.begin(), candidates_.end());
    }

    // Every move links a city of one truck to a neighbour in the other (or
    // puts a run into an empty truck), so in a fleet a pair of trucks whose
    // cities are nowhere neighbours is never scanned. The marks only grow
    // while the search runs: a pair once linked stays scanned, which finds
    // nothing more where its cities have parted.
    bool mayLink(int a, int b) const {
        if (count(b) == 0) {
            return firstEmpty(b);
        }
        const auto ka = static_cast<std::size_t>(a);
        const auto kb = static_cast<std::size_t>(b);
        return linkedPair_[ka * static_cast<std::size_t>(trucks_) + kb] != 0 ||
               (nearDepot_[ka] != 0 && hasDepot(b)) || (nearDepot_[kb] != 0 && hasDepot(a));
    }

    // Whether no truck before the empty truck b is empty: empty trucks are
    // alike, a run tried in one need not be tried in the others.
    bool firstEmpty(int b) const {
        for (int t = 0; t < b; ++t) {
            if (count(t) == 0) {
                return false;
            }
        }
        return true;
    }

    bool hasDepot(int t) const {
        return count(t) > 0 && city(t, depot_[static_cast<std::size_t>(t)]) == 0;
    }

    // Each city's neighbours both ways (b in a's list or a in b's), the truck
    // of every city, and the pairs of trucks those links join.
    void linkTrucks() {
        const int n = world_.getCities();
        const auto cities = static_cast<std::size_t>(n);
        const int k = neighbours_->count();
        truckOf_ = threadScratch<struct TruckOf, int>(cities);
        std::fill(truckOf_.begin(), truckOf_.end(), -1);
        linkStart_ = zeroed<struct LinkStart, int>(n + 1);
        links_ = threadScratch<struct Links, int16_t>(2 * cities * static_cast<std::size_t>(k));
        for (int16_t x = 0; x < n; ++x) {
            for (int j = 0; j < k; ++j) {
                ++linkStart_[static_cast<std::size_t>(x)];
                ++linkStart_[static_cast<std::size_t>(neighbours_->neighbour(x, j))];
            }
        }
        int end = 0;
        for (std::size_t x = 0; x <= cities; ++x) {
            end += linkStart_[x];
            linkStart_[x] = end;
        }
        for (int16_t x = 0; x < n; ++x) {
            for (int j = 0; j < k; ++j) {
                const int16_t y = neighbours_->neighbour(x, j);
                links_[static_cast<std::size_t>(--linkStart_[static_cast<std::size_t>(x)])] = y;
                links_[static_cast<std::size_t>(--linkStart_[static_cast<std::size_t>(y)])] = x;
            }
        }
        linkedPair_ = zeroed<struct LinkedPairs, uint8_t>(trucks_ * trucks_);
        nearDepot_ = zeroed<struct NearDepot, uint8_t>(trucks_);
        positionOf_ = threadScratch<struct PositionOf, int>(cities);
        servedStart_ =
            threadScratch<struct ServedStart, int>(static_cast<std::size_t>(trucks_) + 1);
        seen_.assign(cities + 1, 0);
        for (int t = 0; t < trucks_; ++t) {
            place(t);
        }
        for (int t = 0; t < trucks_; ++t) {
            markLinks(t);
        }
    }

    // Marks the pairs that the links of truck t's cities join.
    void markLinks(int t) {
        const auto kt = static_cast<std::size_t>(t);
        const auto width = static_cast<std::size_t>(trucks_);
        for (int i = 0; i < count(t); ++i) {
            const auto x = static_cast<std::size_t>(city(t, i));
            if (x == 0) {
                continue;
            }
            for (int l = linkStart_[x]; l < linkStart_[x + 1]; ++l) {
                const int16_t y = links_[static_cast<std::size_t>(l)];
                if (y == 0) {
                    nearDepot_[kt] = 1;
                    continue;
                }
                const int u = truckOf_[static_cast<std::size_t>(y)];
                if (u >= 0) {
                    linkedPair_[kt * width + static_cast<std::size_t>(u)] = 1;
                    linkedPair_[static_cast<std::size_t>(u) * width + kt] = 1;
                }
            }
        }
    }

    // The truck and position of truck t's cities.
    void place(int t) {
        gathered_ = false;
        looked_ = false;
        for (int i = 0; i < count(t); ++i) {
            const auto x = static_cast<std::size_t>(city(t, i));
            truckOf_[x] = t;
            positionOf_[x] = i;
        }
    }

    // After a move between trucks a and b: their cities' trucks and links.
    void relink(int a, int b) {
        if (!restricted_) {
            return;
        }
        place(a);
        place(b);
        markLinks(a);
        markLinks(b);
    }

    // The route passes on every truck; true when they shortened a route.
    bool routePasses() {
        if (passes_.settings.orOpt == 0 && !passes_.settings.twoOpt) {
            return false;
        }
        int64_t before = 0;
        for (int t = 0; t < trucks_; ++t) {
            before += length_[static_cast<std::size_t>(t)];
        }
        passes_.run(plan_);
        scratch_.changedAll();
        int64_t after = 0;
        for (int t = 0; t < trucks_; ++t) {
            measure(t);
            after += length_[static_cast<std::size_t>(t)];
            if (restricted_) {
                place(t);
            }
        }
        return after < before;
    }

    // Prefix sums of a route forwards and backwards: room that only grows.
    struct RouteSums {
        std::vector<int64_t> forward;
        std::vector<int64_t> backward;
        // The mass of the cities before each position, when moves are checked
        // by mass, and under CargoVolume their volume.
        std::vector<int64_t> mass;
        std::vector<int64_t> volume;
    };
    // The sums of every truck in buffers of the thread.
    static std::span<RouteSums> threadSums(int trucks) {
        thread_local std::vector<RouteSums> sums;
        if (sums.size() < static_cast<std::size_t>(trucks)) {
            sums.resize(static_cast<std::size_t>(trucks));
        }
        return {sums.data(), static_cast<std::size_t>(trucks)};
    }
    template <typename Tag, typename T = int> static std::vector<T>& threadVector() {
        thread_local std::vector<T> items;
        return items;
    }
    template <typename Tag, typename T> static std::span<T> zeroed(int n) {
        const std::span<T> items = threadScratch<Tag, T>(static_cast<std::size_t>(n));
        std::fill(items.begin(), items.end(), T{});
        return items;
    }

    Individual& plan_;
    const World& world_;
    int trucks_;
    int longest_;
    const RoutePasses& passes_;
    const NeighbourLists* neighbours_;
    // The lists' marks at hand.
    NeighbourLists::Marks marks_;
    bool closed_;
    bool reversedToo_;
    // Whether a move is judged by evaluating the trucks: their loads decide
    // penalties, and so the fitness, along with the routes.
    bool evaluated_;
    // The shortest route a move may leave a truck: the depot and the least
    // cities besides it, as TAP and Swap keep it.
    int minCities_;
    ScratchPair scratch_;
    // By truck, in buffers of the thread: one search runs at a time.
    std::span<RouteSums> sums_;
    std::span<int64_t> length_;
    std::span<int32_t> penalty_;
    std::span<int> depot_;
    // Up to this many trucks every pair is scanned.
    static constexpr int maxUnrestricted = 4;
    // Under GRANULAR with more trucks, only pairs that mayLink().
    bool restricted_;
    std::span<int> truckOf_;
    std::span<int> positionOf_;
    // With masses and no packing, a move that would overload a truck is
    // dropped before its evaluation; cityMass_ and cityVolume_ by city, and
    // room_ the volume bound of CargoVolume (0 = none).
    bool massChecked_;
    int64_t room_;
    std::span<int64_t> cityMass_;
    std::span<int64_t> cityVolume_;
    // Positions a fleet's moves try, as found and as the scan walks them.
    std::vector<int>& candidates_ = threadVector<struct Candidates>();
    std::vector<int>& held_ = threadVector<struct Held>();
    std::vector<uint32_t>& seen_ = threadVector<struct Seen, uint32_t>();
    uint32_t seenClock_ = 0;
    // The links of truck gatheredA_'s cities into truck gatheredB_: where
    // each position's start in gatheredAt_, and their positions in b.
    bool gathered_ = false;
    int gatheredA_ = 0;
    int gatheredB_ = 0;
    std::vector<int>& gatheredStart_ = threadVector<struct GatheredStart>();
    std::vector<int>& gatheredAt_ = threadVector<struct GatheredAt>();
    // The links of truck lookedA_'s cities: their place in route and link
    // order, the position of a's that has them, and where the truck serving
    // them has them; by that truck, each truck's from servedStart_, and those
    // to the depot apart.
    struct Served {
        int order;
        int from;
        int at;
    };
    bool looked_ = false;
    int lookedA_ = 0;
    std::vector<Served>& lookedAt_ = threadVector<struct LookedAt, Served>();
    std::vector<Served>& depotLinks_ = threadVector<struct DepotLinks, Served>();
    std::span<int> servedStart_;
    std::vector<Served>& unsorted_ = threadVector<struct Unsorted, Served>();
    std::vector<int>& servedBy_ = threadVector<struct ServedBy>();
    std::vector<int>& fillAt_ = threadVector<struct FillAt>();
    // Where each city's links start in links_, by city, and one past the last.
    std::span<int> linkStart_;
    std::span<int16_t> links_;
    // By pair of trucks, row by row: whether a link joins them.
    std::span<uint8_t> linkedPair_;
    // By truck: whether one of its cities links to the depot.
    std::span<uint8_t> nearDepot_;
};

} // namespace

void crossTruckStep(Individual& individual, const RoutePasses& passes, PairScan scan) {
    if (individual.tourCount() < 2) {
        return;
    }
    CrossSearch(individual, passes, scan).run();
}

} // namespace halvane
