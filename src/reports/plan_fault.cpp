/*
 * Checks a plan against the world's rules and returns the text of the first breach met, or an
 * empty string. planFault first walks the trucks' routes, noting in truckOf who serves each
 * customer and checking packs left behind and masses, then looks for unserved customers and too
 * many routes. Under PACKING a second walk turns each truck's loaded packs into placements for
 * truckFault; it relies on truckOf being complete. With several faults in a plan, the order of the
 * checks decides which one is reported.
 */
#include "reports/plan_fault.h"

#include "plan/load_rules.h"
#include "reports/loading_plan.h"
#include "world/world.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace halvane {

namespace {

// The far edge, exclusive: a pack at 3 of size 4 ends at 7, where the next may begin.
int32_t end(const Placement& p, int axis) {
    return int32_t{component(p.location, axis)} + component(p.size, axis);
}

// The length both packs cover along one axis, 0 when they touch or lie apart: 0 to 4 and 3 to 8
// share 1, 0 to 4 and 4 to 8 share 0.
int32_t shared(const Placement& a, const Placement& b, int axis) {
    return std::max(
        0, std::min(end(a, axis), end(b, axis)) -
               std::max<int32_t>(component(a.location, axis), component(b.location, axis)));
}

// Packs intersect only when they share a length on all three axes, so faces that touch are no
// overlap.
bool overlap(const Placement& a, const Placement& b) {
    return shared(a, b, 0) > 0 && shared(a, b, 1) > 0 && shared(a, b, 2) > 0;
}

// Whether `top` rests on `below`: its base on the other's top face over a
// positive area.
bool restsOn(const Placement& top, const Placement& below) {
    // The heights must match exactly, and contact along a mere edge or corner does not count.
    return top.location.z == end(below, 2) && shared(top, below, 0) > 0 &&
           shared(top, below, 1) > 0;
}

// Whether the placed size is the pack's own size turned: any of the six
// turns, or under UPRIGHT its height kept.
bool turnedFrom(const Triple& placed, const Triple& own, bool upright) {
    if (upright) {
        return placed.z == own.z && ((placed.x == own.x && placed.y == own.y) ||
                                     (placed.x == own.y && placed.y == own.x));
    }
    // Sorted sides are equal exactly when one size is a turn of the other: 5x2x3 and 2x3x5 both
    // become 2, 3, 5.
    std::array<int16_t, 3> a{placed.x, placed.y, placed.z};
    std::array<int16_t, 3> b{own.x, own.y, own.z};
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

std::string packText(int pack) {
    return "pack " + std::to_string(pack);
}

// The loading rules in one truck, its packs as placements with their ids.
std::string truckFault(const World& world, const TruckPlan& truck,
                       const std::vector<Placement>& boxes, std::span<const int16_t> stops) {
    const std::string in = " in truck " + std::to_string(truck.truck);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Placement& b = boxes[i];
        for (int axis = 0; axis < 3; ++axis) {
            if (component(b.location, axis) < 0 || end(b, axis) > component(truck.size, axis)) {
                return packText(b.id) + " lies outside the cargo space" + in;
            }
        }
        // The id indexes the world's packs directly; planFault has checked its range before it
        // made the placement.
        const Placement& own = world.items.packs[static_cast<std::size_t>(b.id)];
        if (!turnedFrom(b.size, own.size, world.testFlags(flag::UPRIGHT))) {
            return packText(b.id) + " is not upright" + in;
        }
        for (std::size_t j = 0; j < boxes.size(); ++j) {
            const Placement& o = boxes[j];
            // Overlap is mutual, so j < i tests each pair once. Resting is not, so the fragile
            // test below needs every j.
            if (j < i && overlap(b, o)) {
                return packText(o.id) + " and " + packText(b.id) + " overlap" + in;
            }
            // A fragile pack may bear another fragile one; only a sturdy pack on top is a fault.
            if (world.testFlags(flag::FRAGILE) && restsOn(b, o) && world.fragile(o.id) &&
                !world.fragile(b.id)) {
                return packText(b.id) + " rests on the fragile " + packText(o.id) + in;
            }
        }
        if (world.testFlags(flag::SUPPORT) && !isSupported(b, boxes, world.getSupportShare())) {
            return packText(b.id) + " is not supported" + in;
        }
        if (deliveryApplies(world.getFlags()) && !keepsDeliveryOrder(b, boxes, stops)) {
            return packText(b.id) + " blocks the unloading of another" + in;
        }
    }
    return {};
}

// Masses are counted as integers, massUnit of them to one unit of the file.
std::string inFileUnits(const World& world, int64_t mass) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.2f", double(mass) / world.massUnit);
    return text.data();
}

// The mass of the truck's customers' packs against the capacity, under
// CargoVolume their volume against the cargo space's, and the mass against
// the one the truck counted.
std::string massFault(const World& world, const TruckPlan& truck) {
    if (!world.countsMass()) {
        return {};
    }
    int64_t mass = 0;
    int64_t space = 0;
    // Sums over the route, not over the loaded packs, so the check also works without PACKING.
    for (const int city : truck.route) {
        for (const Placement& pack : world.packsOf(static_cast<int16_t>(city))) {
            mass += world.massOf(pack.id);
            space += volume(pack.size);
        }
    }
    const std::string which = "truck " + std::to_string(truck.truck);
    if (mass > world.massCapacity) {
        return which + " carries " + inFileUnits(world, mass) + ", more than the capacity " +
               inFileUnits(world, world.massCapacity);
    }
    // A volume capacity of 0 sets no bound.
    if (const int64_t room = world.volumeCapacity(); room > 0 && space > room) {
        return which + " holds items of volume " + std::to_string(space) +
               ", more than its cargo space's " + std::to_string(room);
    }
    // A missing mass is taken as 0, so such a truck passes only if its customers' packs weigh
    // nothing.
    if (truck.mass.value_or(0) != mass) {
        return which + " counts a mass of " + inFileUnits(world, truck.mass.value_or(0)) +
               ", its customers' items weigh " + inFileUnits(world, mass);
    }
    return {};
}

} // namespace

std::string planFault(const World& world, const LoadingPlan& plan) {
    const int cities = world.getCities();
    const bool packing = world.testFlags(flag::PACKING);
    // By city, the truck that serves it; trucks count from 1, which leaves 0 for a city not met
    // yet.
    std::vector<int> truckOf(static_cast<std::size_t>(cities), 0);
    int routes = 0;
    for (const TruckPlan& truck : plan.trucks) {
        int customers = 0;
        for (const int city : truck.route) {
            if (city == 0) {
                continue;
            }
            int& other = truckOf[static_cast<std::size_t>(city)];
            // This also catches a customer met twice on the same route, as its entry is then
            // already set.
            if (other != 0) {
                return "customer " + std::to_string(city) + " is on trucks " +
                       std::to_string(other) + " and " + std::to_string(truck.truck);
            }
            other = truck.truck;
            ++customers;
        }
        // A truck with no customer, its route empty or only the depot, does not count towards the
        // fleet.
        routes += customers > 0 ? 1 : 0;
        if (!truck.left.empty()) {
            return packText(truck.left.front()) + " of customer " +
                   std::to_string(world.cityOf(static_cast<int16_t>(truck.left.front()))) +
                   " is left behind";
        }
        if (std::string fault = massFault(world, truck); !fault.empty()) {
            return fault;
        }
    }
    for (int city = 1; city < cities; ++city) {
        if (truckOf[static_cast<std::size_t>(city)] == 0) {
            return "customer " + std::to_string(city) + " is not served";
        }
    }
    // A fleet of 0 means that the number of routes is not limited.
    if (world.fleet > 0 && routes > world.fleet) {
        return std::to_string(routes) + " routes, more than the fleet of " +
               std::to_string(world.fleet);
    }
    if (!packing) {
        return {};
    }
    // Under PACKING every pack of a customer rides in its truck, once.
    std::vector<int> loadedIn(world.items.packs.size(), 0);
    // By pack id, shared by all trucks; a truck's entries are filled before truckFault reads them
    // for the delivery order.
    std::vector<int16_t> stops(world.items.packs.size(), -1);
    for (const TruckPlan& truck : plan.trucks) {
        std::vector<Placement> boxes;
        for (const LoadedPack& p : truck.loaded) {
            const auto id = static_cast<std::size_t>(p.pack);
            // The cast turns a negative id into a huge one, so one comparison keeps both ends of
            // the range before loadedIn is indexed.
            if (id >= loadedIn.size() || loadedIn[id] != 0) {
                return packText(p.pack) + " is loaded twice";
            }
            loadedIn[id] = truck.truck;
            if (truckOf[static_cast<std::size_t>(world.cityOf(static_cast<int16_t>(p.pack)))] !=
                truck.truck) {
                return packText(p.pack) + " rides in truck " + std::to_string(truck.truck) +
                       ", not in its customer's";
            }
            stops[id] = static_cast<int16_t>(p.stop);
            boxes.push_back(Placement{0, p.position, p.size, static_cast<int16_t>(p.pack), 0});
        }
        if (std::string fault = truckFault(world, truck, boxes, stops); !fault.empty()) {
            return fault;
        }
    }
    // Only after the last truck does a 0 here mean that no truck loaded the pack.
    for (std::size_t id = 0; id < loadedIn.size(); ++id) {
        if (loadedIn[id] == 0) {
            return packText(static_cast<int>(id)) + " is not loaded";
        }
    }
    return {};
}

} // namespace halvane
