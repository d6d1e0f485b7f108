/*
 * Keeps one truck's route and pack list, changes them together, and copies, compares and stores
 * them. Each array may be longer than what is in use, so cityCount, packCount and loadedCount
 * decide how much of it is valid, and code that lengthens a list makes room before writing. take()
 * and removeCity() are the basic steps that bring a city and its packs in or out, and moveCity()
 * and orderForDelivery() build on them. Temporary tables come from per-thread scratch buffers,
 * some of which must be handed back zeroed.
 */
#include "plan/tour.h"

#include "base/binary_stream.h"
#include "base/cost.h"
#include "base/random.h"
#include "base/thread_scratch.h"
#include "plan/load_rules.h"
#include "world/city_distance.h"
#include "world/world.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace halvane {

Tour::Tour(const World& world) : Cargo(world) {}

// Resets only the counts: the arrays keep their room, and length, penalty, truck, stops and the
// other figures keep their old values.
void Tour::clear() {
    cityCount = 0;
    packCount = 0;
    loadedCount = 0;
}

void Tour::addPack(const Placement& placement) {
    // Room comes first, since pack(packCount) is one past the used part.
    roomForPacks(packCount + 1);
    pack(packCount) = placement;
    ++packCount;
}

void Tour::assign(const Tour& other) {
    assignPlan(other);
    assignLoads(other);
}

void Tour::assignPlan(const Tour& other) {
    length = other.length;
    volSum = other.volSum;
    massSum = other.massSum;
    penalty = other.penalty;
    truck = other.truck;
    extent = other.extent;
    cityCount = other.cityCount;
    roomForCities(cityCount);
    std::copy_n(other.cities.begin(), cityCount, cities.begin());
    optimum = other.optimum;
    packCount = other.packCount;
    roomForPacks(packCount);
    std::copy_n(other.packs.begin(), packCount, packs.begin());
    // The loads follow later, but every array holds at least its count.
    loadedCount = other.loadedCount;
    roomForLoads(loadedCount);
    loadedRewritten();
}

// Does not set loadedCount: assignPlan() must already have taken it from the same tour, or count
// and loads disagree.
void Tour::assignLoads(const Tour& other) {
    roomForLoads(other.loadedCount);
    std::copy_n(other.loaded.begin(), other.loadedCount, loaded.begin());
    lastPacking = other.lastPacking;
}

// Compares only the figures that the world's flags give a meaning to. The load count and penalty
// appear in two tests because a world may count mass without PACKING.
bool Tour::sameFigures(const Tour& other) const {
    if (packCount != other.packCount) {
        return false;
    }
    if (world().testFlags(flag::ROUTING) &&
        (length != other.length || cityCount != other.cityCount)) {
        return false;
    }
    if (world().testFlags(flag::PACKING) &&
        (loadedCount != other.loadedCount || penalty != other.penalty || volSum != other.volSum ||
         extent != other.extent)) {
        return false;
    }
    if (world().countsMass() && (loadedCount != other.loadedCount || penalty != other.penalty ||
                                 massSum != other.massSum)) {
        return false;
    }
    return true;
}

void Tour::randomize(Random& random) {
    if (world().testFlags(flag::ROUTING)) {
        const std::span<const int16_t> visited = routeCities();
        cityCount = static_cast<int16_t>(visited.size());
        roomForCities(cityCount);
        std::vector<bool> used(static_cast<std::size_t>(cityCount));
        for (int p = 0; p < cityCount; ++p) {
            // The k-th unused city, counting round the list again when k passes its end.
            const int k = random.rnd(cityCount) % (cityCount - p);
            int chosen = 0;
            for (int seen = -1;; ++chosen) {
                if (!used[static_cast<std::size_t>(chosen)] && ++seen == k) {
                    break;
                }
            }
            used[static_cast<std::size_t>(chosen)] = true;
            city(p) = visited[static_cast<std::size_t>(chosen)];
        }
    }
    if (world().testFlags(flag::PACKING)) {
        for (int i = 0; i < packCount; ++i) {
            std::swap(pack(i), pack(random.rnd(packCount)));
        }
        const Triple& size = world().getTruckSize();
        const int16_t turns = flag::orientationCount(world().getFlags());
        // Positions are drawn over the whole truck without regard to the pack's size or its
        // neighbours, so packs may overlap or stick out.
        for (int i = 0; i < packCount; ++i) {
            Placement& p = pack(i);
            p.orientation = random.rnd(turns);
            p.location.x = random.rnd(size.x);
            p.location.y = random.rnd(size.y);
            p.location.z = random.rnd(size.z);
        }
    }
}

// The result lies in a scratch buffer of this thread, so it must be used before the next call here
// on the same thread. The extra entry is for the depot, which may come on top of one city per
// pack.
std::span<const int16_t> Tour::routeCities() const {
    const World& w = world();
    const std::span<int16_t> visited =
        threadScratch<struct RouteCities, int16_t>(static_cast<std::size_t>(packCount) + 1);
    if (!w.severalPacks()) {
        for (int i = 0; i < packCount; ++i) {
            visited[static_cast<std::size_t>(i)] = pack(i).id;
        }
        return visited.first(static_cast<std::size_t>(packCount));
    }
    // The depot first, then each city once, in the order of its first pack.
    const std::span<bool> seen = threadScratch<struct SeenCity, bool>(w.cities.size());
    // Clears just the entries the loop below will read, so the cost follows the number of packs
    // rather than of cities.
    for (int i = 0; i < packCount; ++i) {
        seen[static_cast<std::size_t>(w.cityOf(pack(i).id))] = false;
    }
    std::size_t n = 0;
    visited[n++] = 0;
    seen[0] = true;
    for (int i = 0; i < packCount; ++i) {
        const int16_t c = w.cityOf(pack(i).id);
        if (!seen[static_cast<std::size_t>(c)]) {
            seen[static_cast<std::size_t>(c)] = true;
            visited[n++] = c;
        }
    }
    return visited.first(n);
}

void Tour::realign() {
    if (!world().testFlags(flag::REALIGN)) {
        return;
    }
    const auto first = cities.begin();
    const auto last = first + cityCount;
    // A route without the depot has nothing to align to and stays as it is.
    const auto depot = std::find(first, last, int16_t{0});
    if (depot != last) {
        // Keeps the cyclic order: 3, 0, 5 becomes 0, 5, 3.
        std::rotate(first, depot, last);
    }
}

// Adds to what `length` already holds, so a caller who wants the route's length alone must zero it
// first.
void Tour::addRouteLength() {
    if (cityCount == 0) {
        return;
    }
    const World& w = world();
    for (int i = 0; i + 1 < cityCount; ++i) {
        length = addCost(length, w.distance(city(i), city(i + 1)));
    }
    if (w.testFlags(flag::RET2DEP)) {
        length = addCost(length, w.distance(city(cityCount - 1), cities[0]));
    }
}

// Works from the city records instead of the distance table and leaves `length` untouched.
double Tour::euclideanLength() const {
    if (cityCount == 0) {
        return 0.0;
    }
    const World& w = world();
    double sum = 0.0;
    for (int i = 0; i + 1 < cityCount; ++i) {
        sum += cityDistance(w.cities[static_cast<std::size_t>(city(i))],
                            w.cities[static_cast<std::size_t>(city(i + 1))]);
    }
    if (w.testFlags(flag::RET2DEP)) {
        sum += cityDistance(w.cities[static_cast<std::size_t>(city(cityCount - 1))],
                            w.cities[static_cast<std::size_t>(cities[0])]);
    }
    return sum;
}

// Without ROUTING only the pack is added. The city and the pack are tested separately, so one may
// be present while the other is missing.
void Tour::take(const Placement& placement) {
    const World& w = world();
    const int16_t id = w.cityOf(placement.id);
    const auto routeEnd = cities.begin() + cityCount;
    if (w.testFlags(flag::ROUTING) && std::find(cities.begin(), routeEnd, id) == routeEnd) {
        // Insert after position `best`. A route of fewer than two cities has no
        // edge to break: the city goes last.
        int best = cityCount - 1;
        if (cityCount >= 2) {
            // The cost of a gap is the sum of the two new edges; the edge they replace is not
            // subtracted. On a tie the strict comparison below keeps the earliest gap.
            auto cost = [&](int k) {
                return addCost(w.distance(city(k), id), w.distance(id, city(k + 1)));
            };
            best = 0;
            int32_t bestCost = cost(0);
            for (int k = 1; k <= cityCount - 2; ++k) {
                const int32_t c = cost(k);
                if (c < bestCost) {
                    best = k;
                    bestCost = c;
                }
            }
            const int last = cityCount - 1;
            const int16_t lastCity = city(last);
            // On a closed route the way from the last city back to the first is one more gap,
            // measured like the others. An open route has no edge after its last city, so there
            // the new city goes to the end when it is nearer to the last city than to the city
            // before the best gap.
            if (w.testFlags(flag::RET2DEP)) {
                if (addCost(w.distance(lastCity, id), w.distance(id, cities[0])) < bestCost) {
                    best = last;
                }
            } else if (w.distance(lastCity, id) < w.distance(city(best), id)) {
                best = last;
            }
        }
        roomForCities(cityCount + 1);
        // Taken afresh, because making room may have moved the array and left routeEnd invalid.
        const auto end = cities.begin() + cityCount;
        // Copies from the back because the ranges overlap. On an empty route best is -1, nothing
        // moves and the city lands at position 0; with three cities and best 1, the city at
        // position 2 moves to 3 and the new one takes 2.
        std::copy_backward(cities.begin() + best + 1, end, end + 1);
        city(best + 1) = id;
        ++cityCount;
    }
    const auto packsEnd = packs.begin() + packCount;
    if (std::none_of(packs.begin(), packsEnd,
                     [&placement](const Placement& p) { return p.id == placement.id; })) {
        addPack(placement);
    }
}

void Tour::orderForDelivery(bool everyPack) {
    // Without a stop table there is nothing to order by, and route and packs stay as they are.
    if (stops.empty()) {
        return;
    }
    if (std::find(cities.begin(), cities.begin() + cityCount, int16_t{0}) ==
        cities.begin() + cityCount) {
        roomForCities(cityCount + 1);
        const auto first = cities.begin();
        std::copy_backward(first, first + cityCount, first + cityCount + 1);
        city(0) = 0;
        ++cityCount;
    }
    if (everyPack) {
        // The packs are all in the list already, so take() can add only their cities and packCount
        // does not change under the loop.
        for (int i = 0; i < packCount; ++i) {
            take(pack(i));
        }
    }
    // Cities off the route are not written by numberStops(), so they need the -1 beforehand.
    std::fill(stops.begin(), stops.end(), int16_t{-1});
    const World& w = world();
    if (w.severalPacks()) {
        // The stops by city, then every pack the stop of its city.
        const std::span<int16_t> stopOfCity =
            threadScratch<struct StopOfCity, int16_t>(w.cities.size());
        std::fill(stopOfCity.begin(), stopOfCity.end(), int16_t{-1});
        numberStops(stopOfCity);
        for (int i = 0; i < packCount; ++i) {
            const int16_t id = pack(i).id;
            stops[static_cast<std::size_t>(id)] =
                stopOfCity[static_cast<std::size_t>(w.cityOf(id))];
        }
    } else {
        // With one pack per city the pack id is the city number, so the stops can be written
        // straight into the table by pack.
        numberStops(stops);
    }
    // Has to follow the numbering, since the stops are its sort key.
    sortLastStopFirst(packs, packCount, stops);
}

int16_t Tour::numberStops(std::span<int16_t> stopOfCity) const {
    const auto first = cities.begin();
    if (!world().testFlags(flag::RET2DEP)) {
        // An open route is driven in the order it is measured, wherever the
        // depot lies on it.
        int16_t stop = 0;
        // A route 4, 0, 7 gives city 4 stop 1, the depot stop 0 and city 7 stop 2.
        for (auto c = first; c != first + cityCount; ++c) {
            stopOfCity[static_cast<std::size_t>(*c)] = *c == 0 ? int16_t{0} : ++stop;
        }
        return stop;
    }
    // A route 4, 0, 7 has from 1 and shift 0: the depot is stop 0, city 7 stop 1 and city 4 stop
    // 2. For 4, 7 without the depot, from equals cityCount and wraps to the first city, and shift
    // 1 makes the stops 1 and 2. An empty route skips the loop and returns 0.
    const auto depot = std::find(first, first + cityCount, int16_t{0});
    const int from = static_cast<int>(depot - first);
    const int shift = depot == first + cityCount ? 1 : 0;
    for (int k = 0; k < cityCount; ++k) {
        stopOfCity[static_cast<std::size_t>(
            cities[static_cast<std::size_t>((from + k) % cityCount)])] =
            static_cast<int16_t>(k + shift);
    }
    return static_cast<int16_t>(cityCount - 1 + shift);
}

// City and packs are removed independently: a city off the route still gives up its packs. What
// remains keeps its order.
int Tour::removeCity(int16_t city, std::span<Placement> out) {
    const auto routeEnd = cities.begin() + cityCount;
    const auto at = std::find(cities.begin(), routeEnd, city);
    if (at != routeEnd) {
        std::copy(at + 1, routeEnd, at);
        --cityCount;
    }
    const auto packsEnd = packs.begin() + packCount;
    const World& w = world();
    if (!w.severalPacks()) {
        const auto pack = std::find_if(packs.begin(), packsEnd,
                                       [city](const Placement& p) { return p.id == city; });
        if (pack == packsEnd) {
            return 0;
        }
        out[0] = *pack;
        std::copy(pack + 1, packsEnd, pack);
        --packCount;
        return 1;
    }
    int n = 0;
    int kept = 0;
    // Compacts in place: kept never exceeds i, so no pack is overwritten before it has been looked
    // at.
    for (int i = 0; i < packCount; ++i) {
        const Placement& p = pack(i);
        if (w.cityOf(p.id) == city) {
            out[static_cast<std::size_t>(n++)] = p;
        } else {
            pack(kept++) = p;
        }
    }
    packCount = static_cast<int16_t>(kept);
    return n;
}

// The packs pass through a scratch buffer sized by the world's packs of the city. `to` learns of
// the city only through them: the first one taken puts it on the route, the later ones find it
// there.
void Tour::moveCity(int16_t city, Tour& to) {
    const std::span<Placement> moved =
        threadScratch<struct MovedPacks, Placement>(world().packsOf(city).size());
    const int n = removeCity(city, moved);
    for (int i = 0; i < n; ++i) {
        to.take(moved[static_cast<std::size_t>(i)]);
    }
}

void Tour::takePacksOf(Tour& from) {
    if (world().severalPacks()) {
        takeSeveralPacksOf(from);
        return;
    }
    // Each id's first pack in `from`, and after each pack the next of its id,
    // so that the route's cities find theirs without a search each.
    int16_t top = 0;
    // The highest id bounds the table, so its size follows the ids present in `from`.
    for (int j = 0; j < from.packCount; ++j) {
        top = std::max(top, from.pack(j).id);
    }
    const auto n = static_cast<std::size_t>(from.packCount);
    const std::span<int> firstOf = threadScratch<struct FirstPackOf, int>(
        static_cast<std::size_t>(top) + 1); // index + 1, 0 = none; left all 0
    const std::span<int> next = threadScratch<struct NextPackOf, int>(n);
    const std::span<uint8_t> taken = threadScratch<struct TakenPack, uint8_t>(n);
    // Going backwards makes each chain start at the id's first pack. For ids 5, 3, 5, firstOf[5]
    // ends as 1 and next[0] as 3, so pack 0 leads to pack 2. Depot packs, id 0, enter no chain and
    // so stay in `from`.
    for (int j = from.packCount - 1; j >= 0; --j) {
        const auto k = static_cast<std::size_t>(j);
        const int16_t id = from.pack(j).id;
        taken[k] = 0;
        if (id > 0) {
            next[k] = firstOf[static_cast<std::size_t>(id)];
            firstOf[static_cast<std::size_t>(id)] = j + 1;
        }
    }
    for (int i = 0; i < cityCount; ++i) {
        const int16_t id = city(i);
        // The test against top must precede the lookup, because the table ends there.
        if (id <= 0 || id > top || firstOf[static_cast<std::size_t>(id)] == 0) {
            continue;
        }
        const int j = firstOf[static_cast<std::size_t>(id)] - 1;
        addPack(from.pack(j));
        taken[static_cast<std::size_t>(j)] = 1;
        // Moves the chain on, so that a further visit to the same id would find its next pack, not
        // the same one again.
        firstOf[static_cast<std::size_t>(id)] = next[static_cast<std::size_t>(j)];
    }
    // One pass closes the gaps in `from` and zeroes the table entries used. The next call depends
    // on those zeros, as it reads firstOf without clearing it.
    int kept = 0;
    for (int j = 0; j < from.packCount; ++j) {
        const int16_t id = from.pack(j).id;
        if (id > 0) {
            firstOf[static_cast<std::size_t>(id)] = 0;
        }
        if (taken[static_cast<std::size_t>(j)] == 0) {
            from.pack(kept++) = from.pack(j);
        }
    }
    from.packCount = static_cast<decltype(from.packCount)>(kept);
}

void Tour::takeSeveralPacksOf(Tour& from) {
    // Each of the route's cities but the depot, by its position on the route
    // (index + 1, 0 = none), so that every pack finds its city at once.
    const World& w = world();
    const std::span<int> onRoute = threadScratch<struct RoutePosition, int>(w.cities.size());
    // The entries of the packs' cities are cleared before the route is written in; the other way
    // round would wipe the positions just set.
    for (int j = 0; j < from.packCount; ++j) {
        onRoute[static_cast<std::size_t>(w.cityOf(from.pack(j).id))] = 0;
    }
    for (int i = 0; i < cityCount; ++i) {
        // The depot gets 0, the same as a city off the route, so its packs stay with `from`.
        onRoute[static_cast<std::size_t>(city(i))] = city(i) > 0 ? i + 1 : 0;
    }
    // The taken packs in route order of their cities, each city's in its list order.
    const auto n = static_cast<std::size_t>(from.packCount);
    const std::span<Placement> taken = threadScratch<struct TakenPacks, Placement>(n);
    std::size_t count = 0;
    int kept = 0;
    for (int j = 0; j < from.packCount; ++j) {
        const Placement& p = from.pack(j);
        if (onRoute[static_cast<std::size_t>(w.cityOf(p.id))] > 0) {
            taken[count++] = p;
        } else {
            from.pack(kept++) = p;
        }
    }
    from.packCount = static_cast<decltype(from.packCount)>(kept);
    // The sort has to be stable, or packs of one city, which compare equal, could lose their list
    // order.
    std::stable_sort(taken.begin(), taken.begin() + static_cast<std::ptrdiff_t>(count),
                     [&](const Placement& a, const Placement& b) {
                         return onRoute[static_cast<std::size_t>(w.cityOf(a.id))] <
                                onRoute[static_cast<std::size_t>(w.cityOf(b.id))];
                     });
    for (std::size_t k = 0; k < count; ++k) {
        addPack(taken[k]);
    }
    // Together with the clearing at the start this leaves the entries touched here at 0 again.
    for (int i = 0; i < cityCount; ++i) {
        onRoute[static_cast<std::size_t>(city(i))] = 0;
    }
}

// Returns 0 when there is no such city. The draw is over packs, not cities: with three packs of
// city 4 and one of city 7, city 4 is three times as likely.
int16_t Tour::randomPackCity(Random& random) {
    const auto packsEnd = packs.begin() + packCount;
    const World& w = world();
    // Without a pack besides the depot's the redraw would never end.
    if (std::none_of(packs.begin(), packsEnd,
                     [&w](const Placement& p) { return w.cityOf(p.id) != 0; })) {
        return 0;
    }
    for (;;) {
        const int16_t city = w.cityOf(pack(random.rnd(packCount)).id);
        if (city != 0) {
            return city;
        }
    }
}

// load() reads the fields in exactly this order, so a change here needs the same change there.
// Only the used part of each array is written.
void Tour::save(BinaryWriter& out) const {
    out.putList(std::span<const int16_t>(cities.data(), static_cast<std::size_t>(cityCount)));
    out.put(length);
    optimum.save(out, world().distances.stamp());
    out.putList(std::span<const Placement>(packs.data(), static_cast<std::size_t>(packCount)));
    out.putList(std::span<const Placement>(loaded.data(), static_cast<std::size_t>(loadedCount)));
    out.put(extent);
    out.put(truck);
    out.put(penalty);
    out.put(volSum);
    out.put(massSum);
    out.putList(stops);
    lastPacking.save(out);
}

void Tour::load(BinaryReader& in) {
    in.getList(cities);
    // The lists are read at the length they were stored with, so each count is simply its array's
    // new size.
    cityCount = static_cast<int16_t>(cities.size());
    in.get(length);
    optimum.load(in, world().distances.stamp());
    in.getList(packs);
    packCount = static_cast<int16_t>(packs.size());
    in.getList(loaded);
    loadedCount = static_cast<int16_t>(loaded.size());
    loadedRewritten();
    in.get(extent);
    in.get(truck);
    in.get(penalty);
    in.get(volSum);
    in.get(massSum);
    // The size of the stop table before reading is what the stored one must match; a different
    // size fails the reader.
    const std::size_t room = stops.size();
    in.getList(stops);
    // The counts are 16 bits wide: a list of 40000 would have wrapped to -25536 above, so the
    // counts mean something only if the reader has not failed.
    if (stops.size() != room || cities.size() > INT16_MAX || packs.size() > INT16_MAX ||
        loaded.size() > INT16_MAX) {
        in.fail();
    }
    lastPacking.load(in);
}

} // namespace halvane
