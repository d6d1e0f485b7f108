/*
 * Turns a given plan into one member of the population in two phases. StartPlanCheck first walks
 * the whole plan, refusing the first thing that does not fit the world and collecting each truck's
 * cities on the way. Only when it finds nothing does makeStartMember let buildTour rewrite the
 * member's tours one by one, which is why a refused plan changes nothing. buildTour relies on the
 * check having passed: it indexes by the plan's pack ids without looking at them again.
 */
#include "plan/start_member.h"

#include "plan/individual.h"
#include "plan/tour.h"
#include "world/given_plan.h"
#include "world/world.h"

#include <algorithm>

namespace halvane {

namespace {

std::string sizeText(const Triple& t) {
    return std::to_string(t.x) + "x" + std::to_string(t.y) + "x" + std::to_string(t.z);
}

// With several packs per city the id indexes the item list; otherwise a city has one pack and the
// id is the city's own number. The id is not range-checked here.
const Placement& worldPack(const World& world, int16_t id) {
    const auto i = static_cast<std::size_t>(id);
    return world.severalPacks() ? world.items.packs[i] : world.cities[i].pack;
}

// Whether `size` is one of the turns the world's flags allow of the pack's own size.
bool isTurnOf(const World& world, const Triple& own, const Triple& size) {
    const int16_t turns = flag::orientationCount(world.getFlags());
    for (int turn = 0; turn < turns; ++turn) {
        if (turnedSize(own, turn) == size) {
            return true;
        }
    }
    return false;
}

// Checks the plan against the world and lists each truck's cities other than
// the depot: those of its route in route order, then those only in its loads.
class StartPlanCheck {
public:
    // Keeps references to the plan and the world, so both must outlive the check. In truckOf_ and
    // listedBy_ the value -1 means no truck yet.
    StartPlanCheck(const GivenPlan& plan, const World& world, int tours)
        : plan_(plan), world_(world), tours_(tours),
          truckOf_(static_cast<std::size_t>(world.getCities()), -1),
          listedBy_(static_cast<std::size_t>(world.packIdCount()), -1),
          cities_(static_cast<std::size_t>(tours)) {}

    // Meant to run once per object, since the walk fills truckOf_, listedBy_ and cities_ as it
    // goes. An empty text means the plan fits.
    std::string failure() {
        const int given = static_cast<int>(plan_.trucks.size());
        if (!world_.testFlags(flag::ROUTING | flag::PACKING)) {
            return "ROUTING and PACKING are both clear, so the world's plans take nothing of a "
                   "plan";
        }
        if (!world_.testFlags(flag::ROUTING) && !plan_.withLoads) {
            return "ROUTING is clear, so the world's plans have no routes to take the plan's";
        }
        // Must come before the walk: cities_ has one list per tour of the member, and a truck
        // beyond them would index past its end.
        if (given > tours_) {
            return "the plan has " + std::to_string(given) + " trucks, the world's plans " +
                   std::to_string(tours_);
        }
        for (int k = 0; k < given; ++k) {
            if (std::string why = truck(k); !why.empty()) {
                return why;
            }
        }
        // Starts at 1 because the depot belongs to all trucks and take() never records it.
        for (int c = 1; c < world_.getCities(); ++c) {
            if (truckOf_[static_cast<std::size_t>(c)] < 0) {
                return "city " + std::to_string(c) + " is on no truck";
            }
        }
        return "";
    }

    const std::vector<int16_t>& citiesOf(int k) const {
        return cities_[static_cast<std::size_t>(k)];
    }

private:
    std::string truck(int k) {
        const GivenTruck& truck = plan_.trucks[static_cast<std::size_t>(k)];
        const std::string name = "truck " + std::to_string(k + 1);
        const bool loads = plan_.withLoads && world_.testFlags(flag::PACKING);
        if (loads && truck.size && !(*truck.size == world_.getTruckSize())) {
            return name + " is " + sizeText(*truck.size) + ", the world's trucks are " +
                   sizeText(world_.getTruckSize());
        }
        // The route goes before the loads, so that citiesOf() yields route order first and cities
        // known only from the loads after it.
        for (const int16_t city : truck.route) {
            if (std::string why = take(k, city); !why.empty()) {
                return why;
            }
        }
        for (const Placement& load : truck.loaded) {
            const Triple& own = worldPack(world_, load.id).size;
            if (loads && !isTurnOf(world_, own, load.size)) {
                return name + ": pack " + std::to_string(load.id) + " is loaded as " +
                       sizeText(load.size) + ", not as a turn of its " + sizeText(own) +
                       " that the world's flags allow";
            }
        }
        // Loaded and left-behind packs are checked as one list, so a pack that is both counts as
        // listed twice.
        std::vector<int16_t> packs;
        for (const Placement& load : truck.loaded) {
            packs.push_back(load.id);
        }
        packs.insert(packs.end(), truck.left.begin(), truck.left.end());
        for (const int16_t id : packs) {
            int& listed = listedBy_[static_cast<std::size_t>(id)];
            // Catches a repeat within one truck only. A pack on trucks 0 and 1 passes here, as
            // listed is 0 and k is 1, and is then refused by take() because its city already has
            // truck 0. A depot pack may be on several trucks, since take() lets city 0 through.
            if (listed == k) {
                return name + " lists pack " + std::to_string(id) + " twice";
            }
            listed = k;
            if (std::string why = take(k, world_.cityOf(id)); !why.empty()) {
                return why;
            }
        }
        return "";
    }

    // The city, but the depot, goes to truck k unless another truck has it.
    std::string take(int k, int16_t city) {
        int& truck = truckOf_[static_cast<std::size_t>(city)];
        // A city met again on its own truck is normal, as its packs follow its route entry;
        // returning here keeps it from being listed twice.
        if (city == 0 || truck == k) {
            return "";
        }
        if (truck >= 0) {
            return "city " + std::to_string(city) + " is on truck " + std::to_string(truck + 1) +
                   " and on truck " + std::to_string(k + 1);
        }
        truck = k;
        cities_[static_cast<std::size_t>(k)].push_back(city);
        return "";
    }

    const GivenPlan& plan_;
    const World& world_;
    int tours_;
    std::vector<int> truckOf_;
    std::vector<int> listedBy_; // by pack id: the truck that listed it last
    std::vector<std::vector<int16_t>> cities_;
};

// A pack without a place slides in from the truck's far corner.
Placement fromFarCorner(Placement pack, const Triple& truck) {
    // The clamp keeps a pack longer than the truck at 0: in a truck 100 long, a pack of 30 starts
    // at 70 and one of 120 at 0, not at -20.
    pack.orientation = 0;
    pack.location = {static_cast<int16_t>(std::max(0, truck.x - pack.size.x)),
                     static_cast<int16_t>(std::max(0, truck.y - pack.size.y)),
                     static_cast<int16_t>(std::max(0, truck.z - pack.size.z))};
    return pack;
}

// Fills the pack list first and the route after it, because the route step reads the packs to find
// cities it still lacks. A null `given` stands for a truck the plan does not have.
void buildTour(Tour& tour, const GivenTruck* given, std::span<const int16_t> cities,
               bool withLoads) {
    const World& world = tour.world();
    const bool packing = world.testFlags(flag::PACKING);
    tour.clear();
    tour.setTruck(world.getTruckSize());
    tour.lastPacking.forget();
    // By pack id; keeps addPacksOf from adding a pack that the loads or the left-behind list
    // already account for.
    std::vector<bool> placed(static_cast<std::size_t>(world.packIdCount()), false);
    const auto add = [&](Placement pack) {
        placed[static_cast<std::size_t>(pack.id)] = true;
        tour.addPack(packing ? fromFarCorner(pack, tour.truck) : pack);
    };
    if (given != nullptr && packing && withLoads) {
        for (const Placement& load : given->loaded) {
            Placement pack = worldPack(world, load.id);
            // The loaded size is already the turned one, so it replaces the pack's size and the
            // orientation goes back to 0. Fields not set here stay the world's.
            pack.orientation = 0;
            pack.location = load.location;
            pack.size = load.size;
            placed[static_cast<std::size_t>(pack.id)] = true;
            tour.addPack(pack);
        }
    }
    if (given != nullptr) {
        for (const int16_t id : given->left) {
            // The packs left behind come last, after every other.
            placed[static_cast<std::size_t>(id)] = true;
        }
    }
    const auto addPacksOf = [&](int16_t city) {
        for (const Placement& pack : world.packsOf(city)) {
            if (!placed[static_cast<std::size_t>(pack.id)]) {
                add(pack);
            }
        }
    };
    addPacksOf(0);
    for (const int16_t city : cities) {
        addPacksOf(city);
    }
    if (given != nullptr) {
        for (const int16_t id : given->left) {
            add(worldPack(world, id));
        }
    }
    if (world.testFlags(flag::ROUTING)) {
        // A truck the plan lacks gets a route of the depot alone.
        std::vector<int16_t> route{0};
        if (given != nullptr) {
            route = given->route;
            // A route 4, 7 becomes 0, 4, 7, while 4, 0, 7 keeps its order because the depot is
            // already on it.
            if (std::find(route.begin(), route.end(), 0) == route.end()) {
                route.insert(route.begin(), 0);
            }
        }
        tour.roomForCities(static_cast<int>(route.size()));
        std::copy(route.begin(), route.end(), tour.cities.begin());
        tour.cityCount = static_cast<int16_t>(route.size());
        // The cities only in the loads come onto the route where they cost least.
        for (int i = 0; i < tour.packCount; ++i) {
            tour.take(tour.pack(i));
        }
    }
    // Skipped for a loading plan, whose given positions are to be kept.
    if (packing && !withLoads) {
        tour.heuristicPack();
    }
}

} // namespace

std::string makeStartMember(const GivenPlan& plan, Individual& member) {
    const World& world = member.world();
    StartPlanCheck check(plan, world, member.tourCount());
    if (std::string why = check.failure(); !why.empty()) {
        return why;
    }
    // Runs over the member's tours, not the plan's trucks, so that tours beyond the plan are
    // rebuilt too; their city lists are empty.
    for (int k = 0; k < member.tourCount(); ++k) {
        const auto t = static_cast<std::size_t>(k);
        buildTour(member.tour(k), t < plan.trucks.size() ? &plan.trucks[t] : nullptr,
                  check.citiesOf(k), plan.withLoads);
    }
    member.kind = OperatorKind::Survivor;
    member.fitness = 0;
    return "";
}

} // namespace halvane
