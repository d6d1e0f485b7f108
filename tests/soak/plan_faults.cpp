#include "soak/plan_faults.h"

#include "base/cost.h"
#include "engine/population.h"
#include "plan/cargo.h"
#include "plan/evaluation.h"
#include "plan/individual.h"
#include "routing/improvement.h"
#include "support/full_passes.h"
#include "world/world.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace halvane::soak {

namespace {

// The faults of one individual, each prefixed with where it was found.
class PlanCheck {
public:
    // The plan, its world and the fault list are held by reference, so the checker must not
    // outlive them; populationFaults uses it as a temporary.
    PlanCheck(const Individual& plan, std::string where, std::vector<std::string>& faults)
        : plan_(plan), world_(plan.world()), where_(std::move(where)), faults_(faults) {}

    void run() {
        Owners packOwners(static_cast<std::size_t>(world_.packIdCount()));
        Owners routeOwners(static_cast<std::size_t>(world_.getCities()));
        // The truck that holds each city's packs (-1 none yet, -2 several).
        Owners packTruck(static_cast<std::size_t>(world_.getCities()), -1);
        for (int t = 0; t < plan_.tourCount(); ++t) {
            checkTour(t, packOwners, routeOwners, packTruck);
        }
        checkDistribution(packOwners, routeOwners, packTruck);
        checkFitness();
    }

private:
    using Owners = std::vector<int>;
    using Marks = std::vector<bool>;

    // Prefixes add up from the outside in, as in "individual 3: truck 0: counts out of range".
    void fault(const std::string& text) { faults_.push_back(where_ + ": " + text); }

    bool isCity(int16_t id) const { return id >= 0 && id < world_.getCities(); }
    bool isPack(int16_t id) const { return id >= 0 && id < world_.packIdCount(); }

    // The world's pack of this id, as the city or the pack table holds it.
    const Placement& ownPack(int16_t id) const {
        return world_.severalPacks() ? world_.items.packs[static_cast<std::size_t>(id)]
                                     : world_.cities[static_cast<std::size_t>(id)].pack;
    }

    // Whether every pack of the city is marked.
    bool allPacks(int16_t city, const Marks& marks) const {
        const std::span<const Placement> packs = world_.packsOf(city);
        return std::all_of(packs.begin(), packs.end(), [&](const Placement& p) {
            return marks[static_cast<std::size_t>(p.id)];
        });
    }

    void checkTour(int t, Owners& packOwners, Owners& routeOwners, Owners& packTruck) {
        const Tour& tour = plan_.tour(t);
        const std::string truck = "truck " + std::to_string(t) + ": ";
        const int n = world_.getCities();
        if (tour.packCount < 0 || tour.packCount > world_.packIdCount() || tour.cityCount < 0 ||
            tour.cityCount > n || tour.loadedCount < 0 || tour.loadedCount > tour.packCount) {
            fault(truck + "counts out of range");
            return;
        }
        if (!(tour.truck == world_.getTruckSize())) {
            fault(truck + "the truck is not the world's");
        }
        Marks assigned(static_cast<std::size_t>(world_.packIdCount()));
        for (int i = 0; i < tour.packCount; ++i) {
            const Placement& pack = tour.pack(i);
            if (!isPack(pack.id) || assigned[static_cast<std::size_t>(pack.id)]) {
                fault(truck + "pack " + std::to_string(pack.id) + " is no city's or twice");
                continue;
            }
            assigned[static_cast<std::size_t>(pack.id)] = true;
            ++packOwners[static_cast<std::size_t>(pack.id)];
            int& holder = packTruck[static_cast<std::size_t>(world_.cityOf(pack.id))];
            holder = holder == -1 || holder == t ? t : -2;
            const Placement& own = ownPack(pack.id);
            // The packing heuristic writes turned sizes back into the list.
            if (!isTurned(pack.size, own.size) || pack.penalty != own.penalty) {
                fault(truck + "pack " + std::to_string(pack.id) + " differs from its city's");
            }
            // Under UPRIGHT a pack's code turns it only about the vertical axis.
            Placement turned = pack;
            applyOrientation(turned);
            if (world_.testFlags(flag::UPRIGHT) && world_.testFlags(flag::PACKING) &&
                turned.size.z != own.size.z) {
                fault(truck + "pack " + std::to_string(pack.id) + " is turned off its height");
            }
        }
        Marks loaded = checkLoad(tour, truck, assigned);
        if (world_.countsMass()) {
            loaded = checkMass(tour, truck, assigned);
        }
        if (!world_.testFlags(flag::ROUTING)) {
            return;
        }
        // Without a fleet every truck keeps its depot and two more cities,
        // so their packs; in a fleet a truck may stay empty.
        if (!world_.fleetWorld() && citiesOfPacks(tour) < Individual::minCitiesPerTour) {
            fault(truck + "packs of only " + std::to_string(citiesOfPacks(tour)) + " cities");
        }
        checkLocalOptimum(tour, truck);
        const bool packing = world_.testFlags(flag::PACKING) || world_.countsMass();
        Marks visited(static_cast<std::size_t>(world_.getCities()));
        for (int i = 0; i < tour.cityCount; ++i) {
            const int16_t city = tour.city(i);
            if (!isCity(city) || visited[static_cast<std::size_t>(city)]) {
                fault(truck + "city " + std::to_string(city) + " is no city or visited twice");
                continue;
            }
            visited[static_cast<std::size_t>(city)] = true;
            ++routeOwners[static_cast<std::size_t>(city)];
            // Evaluation drops the cities whose packs did not fit or, with
            // masses, were left behind for their mass: a city is served only
            // with all its packs on board.
            const bool carried = packing ? allPacks(city, loaded) : allPacks(city, assigned);
            if (!carried) {
                fault(truck + "city " + std::to_string(city) + " without its pack on board");
            }
        }
    }

    // The cities but the depot whose packs the tour holds.
    int citiesOfPacks(const Tour& tour) const {
        Marks seen(static_cast<std::size_t>(world_.getCities()));
        int n = 0;
        for (int i = 0; i < tour.packCount; ++i) {
            const int16_t id = tour.pack(i).id;
            const int16_t city = isPack(id) ? world_.cityOf(id) : int16_t{0};
            n += city != 0 && !seen[static_cast<std::size_t>(city)] ? 1 : 0;
            seen[static_cast<std::size_t>(city)] = true;
        }
        return n;
    }

    // With several packs per city, a city's packs are loaded all or none,
    // and the penalties of all the packs left behind are charged.
    void checkWholeCities(const Tour& tour, const std::string& truck, const Marks& loaded) {
        if (!world_.severalPacks()) {
            return;
        }
        int32_t left = 0;
        for (int i = 0; i < tour.packCount; ++i) {
            const Placement& pack = tour.pack(i);
            if (!isPack(pack.id)) {
                continue;
            }
            const int16_t city = world_.cityOf(pack.id);
            if (loaded[static_cast<std::size_t>(pack.id)]) {
                if (!allPacks(city, loaded)) {
                    fault(truck + "city " + std::to_string(city) +
                          " has only some of its packs loaded");
                }
            } else {
                left = addCost(left, pack.penalty);
            }
        }
        if (left != tour.penalty) {
            fault(truck + "charges " + std::to_string(tour.penalty) +
                  " for packs left behind whose penalties sum to " + std::to_string(left));
        }
    }

    Marks checkLoad(const Tour& tour, const std::string& truck, const Marks& assigned) {
        Marks loaded(static_cast<std::size_t>(world_.packIdCount()));
        if (!world_.testFlags(flag::PACKING)) {
            return loaded;
        }
        const Triple& inner = world_.getTruckSize();
        for (int i = 0; i < tour.loadedCount; ++i) {
            const Placement& box = tour.loaded[static_cast<std::size_t>(i)];
            const std::string pack = truck + "loaded pack " + std::to_string(box.id) + " ";
            if (!isPack(box.id) || !assigned[static_cast<std::size_t>(box.id)] ||
                loaded[static_cast<std::size_t>(box.id)]) {
                fault(pack + "is not assigned to the truck or loaded twice");
                continue;
            }
            loaded[static_cast<std::size_t>(box.id)] = true;
            const Triple& own = ownPack(box.id).size;
            if (!isTurned(box.size, own)) {
                fault(pack + "has a size that no orientation gives");
            }
            if (world_.testFlags(flag::UPRIGHT) && box.size.z != own.z) {
                fault(pack + "is loaded with a height of " + std::to_string(box.size.z) +
                      ", not its own " + std::to_string(own.z));
            }
            if (!inside(box, inner)) {
                fault(pack + "lies outside the truck");
            }
            for (int j = 0; j < i; ++j) {
                if (overlap(box, tour.loaded[static_cast<std::size_t>(j)])) {
                    fault(pack + "overlaps loaded pack " +
                          std::to_string(tour.loaded[static_cast<std::size_t>(j)].id));
                }
            }
        }
        checkSupport(tour, truck);
        checkFragility(tour, truck);
        checkDelivery(tour, truck);
        checkWholeCities(tour, truck, loaded);
        return loaded;
    }

    // With masses no truck carries more than the capacity (under CargoVolume
    // nor more volume than its loading space), its mass is that of its loads,
    // and the penalty of every pack it leaves behind is charged.
    Marks checkMass(const Tour& tour, const std::string& truck, const Marks& assigned) {
        Marks loaded(static_cast<std::size_t>(world_.packIdCount()));
        int64_t mass = 0;
        int64_t space = 0;
        for (int i = 0; i < tour.loadedCount; ++i) {
            const int16_t id = tour.loaded[static_cast<std::size_t>(i)].id;
            if (!isPack(id) || !assigned[static_cast<std::size_t>(id)] ||
                loaded[static_cast<std::size_t>(id)]) {
                fault(truck + "loaded pack " + std::to_string(id) +
                      " is not assigned to the truck or loaded twice");
                continue;
            }
            loaded[static_cast<std::size_t>(id)] = true;
            mass += world_.massOf(id);
            space += volume(tour.loaded[static_cast<std::size_t>(i)].size);
        }
        if (const int64_t room = world_.volumeCapacity(); room > 0 && space > room) {
            fault(truck + "holds a volume of " + std::to_string(space) + " past its space " +
                  std::to_string(room));
        }
        if (mass > world_.massCapacity) {
            fault(truck + "carries a mass of " + std::to_string(mass) + " past the capacity " +
                  std::to_string(world_.massCapacity));
        }
        if (mass != tour.massSum) {
            fault(truck + "keeps a mass of " + std::to_string(tour.massSum) + " for loads of " +
                  std::to_string(mass));
        }
        int32_t left = 0;
        for (int i = 0; i < tour.packCount; ++i) {
            if (!loaded[static_cast<std::size_t>(tour.pack(i).id)]) {
                left = addCost(left, tour.pack(i).penalty);
            }
        }
        if (left != tour.penalty) {
            fault(truck + "charges " + std::to_string(tour.penalty) +
                  " for packs left behind whose penalties sum to " + std::to_string(left));
        }
        checkWholeCities(tour, truck, loaded);
        return loaded;
    }

    // Under SUPPORT every raised pack rests with SupportShare percent of its
    // base on the tops of the packs that end at its height.
    void checkSupport(const Tour& tour, const std::string& truck) {
        if (!world_.testFlags(flag::SUPPORT)) {
            return;
        }
        const auto boxes = std::span(tour.loaded).first(static_cast<std::size_t>(tour.loadedCount));
        for (const Placement& box : boxes) {
            // A pack on the floor needs no support.
            if (box.location.z == 0) {
                continue;
            }
            int64_t resting = 0;
            for (const Placement& below : boxes) {
                // Requiring a positive height keeps a flat box from counting as its own support,
                // since its top is at the height of its base.
                if (below.size.z > 0 && below.location.z + below.size.z == box.location.z) {
                    resting += int64_t{shared(box, below, 0)} * shared(box, below, 1);
                }
            }
            const int64_t base =
                int64_t{std::max(0, int{box.size.x})} * std::max(0, int{box.size.y});
            // Multiplying both sides avoids the rounding of a division. With a base of 10 by 10
            // and a share of 70, a resting area of 60 gives 6000 < 7000 and is a fault, while 70
            // passes. An empty base never fails.
            if (resting * 100 < base * world_.getSupportShare()) {
                fault(truck + "loaded pack " + std::to_string(box.id) + " rests on " +
                      std::to_string(resting) + " of its base of " + std::to_string(base));
            }
        }
    }

    // Under FRAGILE no pack that is not fragile rests on a fragile one: its
    // base at the fragile pack's top, sharing a positive area with it.
    void checkFragility(const Tour& tour, const std::string& truck) {
        if (!world_.testFlags(flag::FRAGILE)) {
            return;
        }
        const auto boxes = std::span(tour.loaded).first(static_cast<std::size_t>(tour.loadedCount));
        for (const Placement& top : boxes) {
            for (const Placement& below : boxes) {
                if (world_.fragile(below.id) && !world_.fragile(top.id) && below.size.z > 0 &&
                    below.location.z + below.size.z == top.location.z &&
                    shared(top, below, 0) > 0 && shared(top, below, 1) > 0) {
                    fault(truck + "pack " + std::to_string(top.id) +
                          ", not fragile, rests on fragile pack " + std::to_string(below.id));
                }
            }
        }
    }

    // Under DELIVERY (with both halves) no pack of a later stop lies between
    // a pack of an earlier stop and the door, or above it.
    void checkDelivery(const Tour& tour, const std::string& truck) {
        if (!world_.testFlags(flag::DELIVERY) || !world_.testFlags(flag::ROUTING)) {
            return;
        }
        std::vector<int> stop(static_cast<std::size_t>(world_.getCities()), -1);
        const auto route = std::span(tour.cities).first(static_cast<std::size_t>(tour.cityCount));
        // A closed route's stops count from the depot, where a route without
        // it starts all the same; an open route's follow it as it is measured.
        stop[0] = 0;
        if (world_.testFlags(flag::RET2DEP)) {
            const auto depot = std::find(route.begin(), route.end(), 0);
            const std::size_t from =
                depot == route.end() ? 0 : static_cast<std::size_t>(depot - route.begin());
            const int first = depot == route.end() ? 1 : 0;
            for (std::size_t k = 0; k < route.size(); ++k) {
                stop[static_cast<std::size_t>(route[(from + k) % route.size()])] =
                    first + static_cast<int>(k);
            }
        } else {
            int next = 1;
            for (const int16_t city : route) {
                if (city != 0) {
                    stop[static_cast<std::size_t>(city)] = next++;
                }
            }
        }
        const auto boxes = std::span(tour.loaded).first(static_cast<std::size_t>(tour.loadedCount));
        for (const Placement& early : boxes) {
            for (const Placement& late : boxes) {
                if (stop[static_cast<std::size_t>(world_.cityOf(early.id))] >=
                    stop[static_cast<std::size_t>(world_.cityOf(late.id))]) {
                    continue;
                }
                const bool doorwards = late.location.x >= early.location.x + early.size.x &&
                                       shared(late, early, 1) > 0 && shared(late, early, 2) > 0;
                const bool above = late.location.z >= early.location.z + early.size.z &&
                                   shared(late, early, 0) > 0 && shared(late, early, 1) > 0;
                if (doorwards || above) {
                    fault(truck + "pack " + std::to_string(late.id) + " of a later stop lies " +
                          (doorwards ? "before" : "above") + " pack " + std::to_string(early.id));
                }
            }
        }
    }

    // The route a tour keeps as its local optimum is one: the full passes
    // leave it as it is.
    void checkLocalOptimum(const Tour& tour, const std::string& truck) {
        const ImprovementSettings settings = improvementSettings(world_);
        if (!tour.optimum.holdsFor(settings)) {
            return;
        }
        Tour kept(world_);
        kept.cityCount = tour.optimum.count();
        kept.cities.assign(tour.optimum.route().begin(), tour.optimum.route().end());
        Tour improved = kept;
        test::fullPasses(improved, settings);
        if (!std::equal(kept.cities.begin(), kept.cities.begin() + kept.cityCount,
                        improved.cities.begin())) {
            fault(truck + "the local optimum it keeps is none");
        }
    }

    // Every pack other than the depot's belongs to exactly one truck, a
    // city's packs all to the same, and so does the city when only the
    // routing half is on.
    void checkDistribution(const Owners& packOwners, const Owners& routeOwners,
                           const Owners& packTruck) {
        const bool routeOnly = world_.testFlags(flag::ROUTING) &&
                               !world_.testFlags(flag::PACKING) && !world_.countsMass();
        for (int16_t id = 0; id < world_.packIdCount(); ++id) {
            if (world_.cityOf(id) != 0 && packOwners[static_cast<std::size_t>(id)] != 1) {
                fault("pack " + std::to_string(id) + " is in " +
                      std::to_string(packOwners[static_cast<std::size_t>(id)]) + " trucks");
            }
        }
        for (int c = 1; c < world_.getCities(); ++c) {
            if (packTruck[static_cast<std::size_t>(c)] == -2) {
                fault("the packs of city " + std::to_string(c) + " ride in several trucks");
            }
            if (routeOnly && routeOwners[static_cast<std::size_t>(c)] != 1) {
                fault("city " + std::to_string(c) + " is on " +
                      std::to_string(routeOwners[static_cast<std::size_t>(c)]) + " routes");
            }
        }
        if (routeOnly && routeOwners[0] == 0) {
            fault("no route visits the depot");
        }
    }

    // Evaluates a copy in the same world and compares the integers exactly. The packing records
    // have to be forgotten before evaluate runs, or the result could rest on the stored packing
    // that is being checked.
    void checkFitness() {
        Individual fresh(world_);
        fresh.assign(plan_);
        // Packed in full, not taken from the record the copy carries.
        for (Tour& tour : fresh.tours) {
            tour.lastPacking.forget();
        }
        const int32_t fitness = fresh.evaluate();
        if (fitness != plan_.getFitness()) {
            fault("stored fitness " + std::to_string(plan_.getFitness()) + ", evaluated afresh " +
                  std::to_string(fitness));
        }
    }

    // Compares the sorted edges, so any of the six orientations passes: 2, 3, 1 matches 1, 2, 3,
    // but 2, 2, 3 does not match 2, 3, 3.
    static bool isTurned(const Triple& turned, const Triple& own) {
        std::array<int16_t, 3> a{turned.x, turned.y, turned.z};
        std::array<int16_t, 3> b{own.x, own.y, own.z};
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        return a == b;
    }

    // In 32 bits, so that a box that wraps 16 bits cannot pass as inside.
    static bool inside(const Placement& box, const Triple& inner) {
        // A box may end flush with the wall: start 6 and size 4 fit a room of 10.
        const auto within = [](int start, int size, int room) {
            return start >= 0 && size >= 0 && start + size <= room;
        };
        return within(box.location.x, box.size.x, inner.x) &&
               within(box.location.y, box.size.y, inner.y) &&
               within(box.location.z, box.size.z, inner.z);
    }

    // The length two boxes share along an axis.
    static int shared(const Placement& a, const Placement& b, int axis) {
        const auto start = [axis](const Placement& p) {
            return int{axis == 0 ? p.location.x : (axis == 1 ? p.location.y : p.location.z)};
        };
        const auto size = [axis](const Placement& p) {
            return std::max(0, int{axis == 0 ? p.size.x : (axis == 1 ? p.size.y : p.size.z)});
        };
        // Spans 0 to 10 and 6 to 16 share min(10, 16) - max(0, 6) = 4. A gap between them would
        // come out negative and is raised to 0, so that products of two results are true areas.
        return std::max(0, std::min(start(a) + size(a), start(b) + size(b)) -
                               std::max(start(a), start(b)));
    }

    // Boxes overlap when they share volume; touching faces and empty boxes do not.
    static bool overlap(const Placement& a, const Placement& b) {
        // This local helper hides the member of the same name and only says whether the spans
        // meet. All three axes must do so; a size of 0 never gives a positive length.
        const auto shared = [](int startA, int sizeA, int startB, int sizeB) {
            return std::min(startA + sizeA, startB + sizeB) - std::max(startA, startB) > 0;
        };
        return shared(a.location.x, a.size.x, b.location.x, b.size.x) &&
               shared(a.location.y, a.size.y, b.location.y, b.size.y) &&
               shared(a.location.z, a.size.z, b.location.z, b.size.z);
    }

    const Individual& plan_;
    const World& world_;
    std::string where_;
    std::vector<std::string>& faults_;
};

} // namespace

std::vector<std::string> populationFaults(const Population& population, bool sorted) {
    std::vector<std::string> faults;
    for (int i = 0; i < population.count; ++i) {
        const Individual& plan = population.individual(i);
        PlanCheck(plan, "individual " + std::to_string(i), faults).run();
        if (!sorted || i == 0) {
            continue;
        }
        const Individual& before = population.individual(i - 1);
        // Without DUPES, SIMILAR takes equal fitness for a duplicate and drops
        // the first of the two, so neighbours of equal fitness that were not
        // neighbours in the sort may meet; the votes that break such ties are
        // not transitive, so only the fitness stays in order there. Diversity
        // leaves members out of the sorted order alike.
        const World& world = plan.world();
        const bool tiesMayMeet =
            (world.testFlags(flag::SIMILAR) && !world.testFlags(flag::DUPES)) ||
            world.getDiversity() != 0;
        if (tiesMayMeet ? plan.getFitness() < before.getFitness() : rankBefore(plan, before)) {
            faults.push_back("individual " + std::to_string(i) + " ranks before individual " +
                             std::to_string(i - 1));
        }
    }
    return faults;
}

} // namespace halvane::soak
