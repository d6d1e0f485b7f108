#include "routing/ruin_recreate.h"

#include "base/random.h"
#include "base/thread_scratch.h"
#include "plan/evaluation.h"
#include "plan/individual.h"
#include "plan/thread_kept.h"
#include "plan/tour.h"
#include "world/nearest_order.h"
#include "world/world.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace halvane {

namespace {

// The longest string removed from one truck.
constexpr int longestString = 10;
// A place is skipped with this chance out of 32768 (1 %).
constexpr int16_t blink = 328;
// The ruin and recreate steps of one child's walk.
constexpr int walkSteps = 100;

// The removed cities, each by its first pack, in a buffer of the thread with
// room for every city; with several packs per city all the removed packs in
// another, from which a city's packs follow it back.
struct Removed {
    explicit Removed(const World& world)
        : packs(threadScratch<Removed, Placement>(static_cast<std::size_t>(world.getCities()))),
          all(threadScratch<struct AllRemoved, Placement>(
              static_cast<std::size_t>(world.packIdCount()))) {}
    std::span<Placement> packs;
    int count = 0;
    std::span<Placement> all;
    int allCount = 0;
};

class RuinAndRecreate {
public:
    RuinAndRecreate(Individual& individual, Random& random)
        : plan_(individual), world_(individual.world()), random_(random),
          trucks_(individual.tourCount()), closed_(world_.testFlags(flag::RET2DEP)),
          keptCities_(Individual::leastCitiesPerTour(world_)), room_(world_.volumeCapacity()),
          removed_(world_) {}

    void ruin(int average) {
        const int n = world_.getCities();
        // A city on no route counts as truck 0's.
        const std::span<int16_t> truckOf =
            threadScratch<struct TruckOf, int16_t>(static_cast<std::size_t>(n));
        std::fill(truckOf.begin(), truckOf.end(), int16_t{0});
        for (int t = 0; t < trucks_; ++t) {
            const Tour& tour = plan_.tour(t);
            for (int i = 0; i < tour.cityCount; ++i) {
                truckOf[static_cast<std::size_t>(tour.city(i))] = static_cast<int16_t>(t);
            }
        }
        const int longest = longestRuinString(plan_);
        const int mostStrings = std::max(1, 4 * average / (1 + longest) - 1);
        const int strings = random_.rnd(static_cast<int16_t>(mostStrings)) + 1;
        const auto seed = static_cast<int16_t>(random_.rnd(static_cast<int16_t>(n - 1)) + 1);

        // The cities nearest the seed first, the seed itself leading.
        const NearestOrder& order = world_.nearestOrder();
        RuinedTrucks ruined;
        int ruinedCount = 0;
        for (int k = 0; k < n && ruinedCount < strings; ++k) {
            const int16_t city = order.at(seed, k);
            const int t = truckOf[static_cast<std::size_t>(city)];
            if (city != 0 && !ruined.test(static_cast<std::size_t>(t))) {
                removeString(t, city, longest);
                ruined.set(static_cast<std::size_t>(t));
                ++ruinedCount;
            }
        }
    }

    void recreate() {
        sortRemoved();
        const std::span<bool> placed =
            threadScratch<struct Placed, bool>(static_cast<std::size_t>(removed_.count));
        std::fill(placed.begin(), placed.end(), false);
        refill(placed);
        for (int i = 0; i < removed_.count; ++i) {
            if (!placed[static_cast<std::size_t>(i)]) {
                insert(i);
            }
        }
    }

    // The trucks the ruin and the recreate changed.
    const RuinedTrucks& touched() const { return touched_; }

    // The route to take out of a valid plan whose routes could be fewer: the
    // lightest of the non-empty ones (the first of equals); -1 when a truck is
    // past its capacity or the routes already meet ceil(demand / capacity).
    int lightestSpareRoute() const {
        int lightest = -1;
        int64_t least = 0;
        int64_t demand = 0;
        int routes = 0;
        for (int t = 0; t < trucks_; ++t) {
            if (!roomFor(t, 0, 0)) {
                return -1;
            }
            const Tour& tour = plan_.tour(t);
            int64_t mass = 0;
            for (int i = 0; i < tour.packCount; ++i) {
                mass += world_.massOf(tour.pack(i).id);
            }
            demand += mass;
            if (tour.cityCount > 1) {
                ++routes;
                if (lightest < 0 || mass < least) {
                    lightest = t;
                    least = mass;
                }
            }
        }
        const int64_t capacity = world_.massCapacity;
        return (demand + capacity - 1) / capacity < routes ? lightest : -1;
    }

    // Takes every city but the depot off truck t.
    void removeRoute(int t) {
        const Tour& tour = plan_.tour(t);
        const std::span<int16_t> cities =
            threadScratch<struct RemovedRoute, int16_t>(static_cast<std::size_t>(tour.cityCount));
        int count = 0;
        for (int i = 0; i < tour.cityCount; ++i) {
            if (tour.city(i) != 0) {
                cities[static_cast<std::size_t>(count++)] = tour.city(i);
            }
        }
        for (int k = 0; k < count; ++k) {
            removeCity(t, cities[static_cast<std::size_t>(k)]);
        }
        touched_.set(static_cast<std::size_t>(t));
    }

    // Puts the removed cities back, each at its place of least added length
    // in a route that already serves cities and has room for its mass (and
    // volume); false as soon as one finds none.
    bool recreateInUsedRoutes() {
        sortRemoved();
        const bool volumes = room_ > 0;
        for (int i = 0; i < removed_.count; ++i) {
            const int32_t mass = removedMass(i);
            const int64_t space = volumes ? removedVolume(i) : 0;
            Place best;
            for (int t = 0; t < trucks_; ++t) {
                if (plan_.tour(t).cityCount > 1 && roomFor(t, mass, space)) {
                    placesIn(best, i, t);
                }
            }
            if (best.truck < 0) {
                return false;
            }
            put(best);
        }
        return true;
    }

private:
    int32_t d(int16_t a, int16_t b) const { return world_.distance(a, b); }

    // A string of up to `longest` cities of truck t that holds `city`; the
    // recreate refills a truck left with fewer than its least.
    void removeString(int t, int16_t city, int longest) {
        Tour& tour = plan_.tour(t);
        const int m = tour.cityCount - 1;
        const int most = std::min(longest, m);
        if (most <= 0) {
            return;
        }
        const int length = random_.rnd(static_cast<int16_t>(most)) + 1;
        const int offset = random_.rnd(static_cast<int16_t>(length));
        // Positions counted from the depot, 1 .. m, so that a string never holds it.
        const int n = tour.cityCount;
        const int depot =
            static_cast<int>(std::find(tour.cities.begin(), tour.cities.begin() + n, int16_t{0}) -
                             tour.cities.begin());
        int at = 0;
        for (int k = 1; k <= m; ++k) {
            if (tour.city((depot + k) % n) == city) {
                at = k;
            }
        }
        const int first = std::clamp(at - offset, 1, m - length + 1);
        const std::span<int16_t> string =
            threadScratch<struct RemovedString, int16_t>(static_cast<std::size_t>(length));
        for (int k = 0; k < length; ++k) {
            string[static_cast<std::size_t>(k)] = tour.city((depot + first + k) % n);
        }
        for (int k = 0; k < length; ++k) {
            removeCity(t, string[static_cast<std::size_t>(k)]);
        }
        touched_.set(static_cast<std::size_t>(t));
    }

    // Takes the city and its packs off truck t into the removed ones.
    void removeCity(int t, int16_t city) {
        const std::span<Placement> out =
            removed_.all.subspan(static_cast<std::size_t>(removed_.allCount));
        const int n = plan_.tour(t).removeCity(city, out);
        removed_.packs[static_cast<std::size_t>(removed_.count++)] = n > 0 ? out[0] : Placement{};
        removed_.allCount += n;
    }

    // In random order, or the farthest from the depot first, or the nearest.
    void sortRemoved() {
        const auto first = removed_.packs.begin();
        const auto last = first + removed_.count;
        const int way = random_.rnd(10);
        if (way < 5) {
            for (int i = removed_.count - 1; i > 0; --i) {
                std::swap(
                    removed_.packs[static_cast<std::size_t>(i)],
                    removed_
                        .packs[static_cast<std::size_t>(random_.rnd(static_cast<int16_t>(i + 1)))]);
            }
            return;
        }
        const bool far = way < 9;
        std::stable_sort(first, last, [&](const Placement& a, const Placement& b) {
            const int32_t da = d(0, world_.cityOf(a.id));
            const int32_t db = d(0, world_.cityOf(b.id));
            return far ? da > db : da < db;
        });
    }

    // The place of least added length for removed pack i in truck t: the
    // city goes after position `after` (-1: before the first city of an
    // open route).
    struct Place {
        int64_t added = 0;
        int pack = -1;
        int truck = -1;
        int after = 0;
    };

    void consider(Place& best, int pack, int t, int after, int64_t added) {
        if (blinks_ && random_.chance(blink)) {
            return;
        }
        if (best.truck < 0 || added < best.added) {
            best = {added, pack, t, after};
        }
    }

    void placesIn(Place& best, int pack, int t) {
        const int16_t c = world_.cityOf(removed_.packs[static_cast<std::size_t>(pack)].id);
        const Tour& tour = plan_.tour(t);
        const int n = tour.cityCount;
        if (n == 0) {
            consider(best, pack, t, -1, 0);
            return;
        }
        for (int i = 0; i + 1 < n; ++i) {
            const int16_t a = tour.city(i);
            const int16_t b = tour.city(i + 1);
            consider(best, pack, t, i, int64_t{d(a, c)} + d(c, b) - d(a, b));
        }
        if (closed_) {
            const int16_t a = tour.city(n - 1);
            const int16_t b = tour.city(0);
            consider(best, pack, t, n - 1, int64_t{d(a, c)} + d(c, b) - d(a, b));
        } else {
            consider(best, pack, t, -1, d(c, tour.city(0)));
            consider(best, pack, t, n - 1, d(tour.city(n - 1), c));
        }
    }

    // With masses or several packs per city counted by the truck's packs, the
    // cities it serves: a city whose packs stay behind is off the route but
    // still the truck's, and counting routes could leave another truck short.
    bool lacksCities(int t) const {
        const Tour& tour = plan_.tour(t);
        if (world_.severalPacks()) {
            return citiesOfPacks(tour) < keptCities_;
        }
        return (world_.countsMass() ? tour.packCount : tour.cityCount) - 1 < keptCities_;
    }

    // The cities but the depot whose packs the truck holds.
    int citiesOfPacks(const Tour& tour) const {
        const std::span<bool> seen =
            threadScratch<struct PackCitySeen, bool>(static_cast<std::size_t>(world_.getCities()));
        for (int i = 0; i < tour.packCount; ++i) {
            seen[static_cast<std::size_t>(world_.cityOf(tour.pack(i).id))] = false;
        }
        int n = 0;
        for (int i = 0; i < tour.packCount; ++i) {
            const int16_t c = world_.cityOf(tour.pack(i).id);
            n += c != 0 && !seen[static_cast<std::size_t>(c)] ? 1 : 0;
            seen[static_cast<std::size_t>(c)] = true;
        }
        return n;
    }

    // The mass of all the packs of removed city i.
    int32_t removedMass(int i) const {
        const int16_t first = removed_.packs[static_cast<std::size_t>(i)].id;
        if (!world_.severalPacks()) {
            return world_.massOf(first);
        }
        int32_t mass = 0;
        for (const Placement& p : world_.packsOf(world_.cityOf(first))) {
            mass += world_.massOf(p.id);
        }
        return mass;
    }

    // The volume of all the packs of removed city i.
    int64_t removedVolume(int i) const {
        const int16_t first = removed_.packs[static_cast<std::size_t>(i)].id;
        int64_t space = 0;
        for (const Placement& p : world_.packsOf(world_.cityOf(first))) {
            space += volume(p.size);
        }
        return space;
    }

    // Whether truck t's packs leave room for `mass` under the capacity, and
    // under CargoVolume for `space` in the loading space.
    bool roomFor(int t, int32_t mass, int64_t space) const {
        const Tour& tour = plan_.tour(t);
        int64_t load = mass;
        int64_t filled = space;
        for (int i = 0; i < tour.packCount; ++i) {
            load += world_.massOf(tour.pack(i).id);
            filled += volume(tour.pack(i).size);
        }
        return load <= world_.massCapacity && (room_ == 0 || filled <= room_);
    }

    // While a truck has fewer than its least cities, the removed city that
    // adds the least length to such a truck goes there; no place is skipped.
    void refill(std::span<bool> placed) {
        blinks_ = false;
        for (;;) {
            Place best;
            for (int t = 0; t < trucks_; ++t) {
                if (!lacksCities(t)) {
                    continue;
                }
                for (int i = 0; i < removed_.count; ++i) {
                    if (!placed[static_cast<std::size_t>(i)]) {
                        placesIn(best, i, t);
                    }
                }
            }
            if (best.truck < 0) {
                blinks_ = true;
                return;
            }
            put(best);
            placed[static_cast<std::size_t>(best.pack)] = true;
        }
    }

    // With masses only the trucks with room for the pack's mass (and under
    // CargoVolume its volume) take it, unless none has room.
    void insert(int pack) {
        Place best;
        const bool masses = world_.countsMass();
        const int32_t mass = masses ? removedMass(pack) : 0;
        const int64_t space = room_ > 0 ? removedVolume(pack) : 0;
        for (int t = 0; t < trucks_; ++t) {
            if (!masses || roomFor(t, mass, space)) {
                placesIn(best, pack, t);
            }
        }
        for (int t = 0; t < trucks_ && masses && best.truck < 0; ++t) {
            placesIn(best, pack, t);
        }
        if (best.truck < 0) { // every place skipped
            best = {0, pack, 0, plan_.tour(0).cityCount - 1};
        }
        put(best);
    }

    void put(const Place& place) {
        const Placement& pack = removed_.packs[static_cast<std::size_t>(place.pack)];
        Tour& tour = plan_.tour(place.truck);
        tour.roomForCities(tour.cityCount + 1);
        const auto at = tour.cities.begin() + place.after + 1;
        std::copy_backward(at, tour.cities.begin() + tour.cityCount,
                           tour.cities.begin() + tour.cityCount + 1);
        const int16_t city = world_.cityOf(pack.id);
        *at = city;
        ++tour.cityCount;
        // The city is in the route: only its packs are added.
        if (world_.severalPacks()) {
            for (int k = 0; k < removed_.allCount; ++k) {
                const Placement& p = removed_.all[static_cast<std::size_t>(k)];
                if (world_.cityOf(p.id) == city) {
                    tour.take(p);
                }
            }
        } else {
            tour.take(pack);
        }
        tour.realign();
        touched_.set(static_cast<std::size_t>(place.truck));
    }

    Individual& plan_;
    const World& world_;
    Random& random_;
    int trucks_;
    bool closed_;
    int keptCities_;
    // CargoVolume's bound on a truck's packs (0 = none).
    int64_t room_;
    bool blinks_ = true;
    Removed removed_;
    RuinedTrucks touched_;
};

// A truck's part of the plan's route length as the walk measures it: its
// route; with masses, plus the penalties of the packs left behind for their
// mass; with a pack table under PACKING, plus those of its packs when they
// do not all load. The loading check may turn the route round or add the
// depot, which a second check leaves as it is.
int64_t truckLength(Tour& tour) {
    const World& world = tour.world();
    const bool loads = world.severalPacks() && world.testFlags(flag::PACKING);
    int64_t sum = 0;
    if (loads && !loadsWhole(tour)) {
        for (int i = 0; i < tour.packCount; ++i) {
            sum += tour.pack(i).penalty;
        }
    }
    for (int i = 0; i + 1 < tour.cityCount; ++i) {
        sum += world.distance(tour.city(i), tour.city(i + 1));
    }
    if (world.testFlags(flag::RET2DEP) && tour.cityCount > 0) {
        sum += world.distance(tour.city(tour.cityCount - 1), tour.city(0));
    }
    if (world.countsMass()) {
        sum += tour.massLeftPenalty();
    }
    return sum;
}

// The walk's plans, the thread's own, kept from walk to walk, and the parts
// of their lengths by truck.
struct WalkPlans {
    explicit WalkPlans(const World& world)
        : current(world), trial(world), parts(static_cast<std::size_t>(world.getTrucks())),
          trialParts(parts.size()) {}
    Individual current;
    Individual trial;
    std::vector<int64_t> parts;
    std::vector<int64_t> trialParts;
};

} // namespace

int longestRuinString(const Individual& individual) {
    int customers = 0;
    int routes = 0;
    for (int t = 0; t < individual.tourCount(); ++t) {
        const int count = individual.tour(t).cityCount;
        if (count > 1) {
            customers += count - 1;
            ++routes;
        }
    }
    return std::max(1, std::min(longestString, customers / std::max(1, routes)));
}

RuinedTrucks ruinAndRecreate(Individual& individual, Random& random, int average) {
    RuinAndRecreate operation(individual, random);
    operation.ruin(average);
    operation.recreate();
    return operation.touched();
}

void ruinWalk(Individual& individual, Random& random, int average, int steps) {
    if (individual.tourCount() < 2 || !individual.world().testFlags(flag::ROUTING)) {
        individual.kind = OperatorKind::Ruin;
        return;
    }
    // The trial equals the current plan before every step; a step changes a
    // few trucks, and only those are measured, and copied to take the step
    // or to undo it. The first step measures every truck of the trial, which
    // it leaves as the measure of the current plan left the current one.
    WalkPlans& plans = threadKept<WalkPlans>(individual.world());
    Individual& current = plans.current;
    Individual& trial = plans.trial;
    std::vector<int64_t>& parts = plans.parts;
    std::vector<int64_t>& trialParts = plans.trialParts;
    current.assign(individual);
    trial.assign(individual);
    int64_t currentLength = 0;
    for (int t = 0; t < current.tourCount(); ++t) {
        parts[static_cast<std::size_t>(t)] = truckLength(current.tour(t));
        currentLength += parts[static_cast<std::size_t>(t)];
    }
    int64_t bestLength = currentLength;
    const int64_t start = std::max<int64_t>(1, currentLength / 100);
    for (int k = 0; k < steps; ++k) {
        const RuinedTrucks touched = ruinAndRecreate(trial, random, average);
        int64_t length = currentLength;
        for (int t = 0; t < trial.tourCount(); ++t) {
            const auto j = static_cast<std::size_t>(t);
            if (touched.test(j) || k == 0) {
                trialParts[j] = truckLength(trial.tour(t));
                length += trialParts[j] - parts[j];
            }
        }
        const int64_t threshold = start * (steps - k) / steps;
        const bool taken = length <= currentLength + threshold;
        for (int t = 0; t < trial.tourCount(); ++t) {
            if (!touched.test(static_cast<std::size_t>(t))) {
                continue;
            }
            if (taken) {
                current.tour(t).assign(trial.tour(t));
                parts[static_cast<std::size_t>(t)] = trialParts[static_cast<std::size_t>(t)];
            } else {
                trial.tour(t).assign(current.tour(t));
            }
        }
        if (taken) {
            currentLength = length;
            if (length < bestLength) {
                bestLength = length;
                individual.assign(current);
            }
        }
    }
    individual.kind = OperatorKind::Ruin;
}

bool eliminateRoute(Individual& individual, Random& random) {
    const World& world = individual.world();
    if (!world.testFlags(flag::ROUTING) || world.testFlags(flag::PACKING) || !world.countsMass() ||
        !world.fleetWorld()) {
        return false;
    }
    // On a copy, so that a plan whose cities do not all find room stays as it was.
    Individual& trial = threadKept<WalkPlans>(world).trial;
    trial.assign(individual);
    RuinAndRecreate operation(trial, random);
    const int t = operation.lightestSpareRoute();
    if (t < 0) {
        return false;
    }
    operation.removeRoute(t);
    if (!operation.recreateInUsedRoutes()) {
        return false;
    }
    individual.assign(trial);
    return true;
}

void eliminationMutation(Individual& individual, Random& random) {
    eliminateRoute(individual, random);
    individual.kind = OperatorKind::Eliminate;
}

void ruinMutation(Individual& individual, Random& random) {
    ruinWalk(individual, random, individual.world().getRuinSize(), walkSteps);
}

} // namespace halvane
