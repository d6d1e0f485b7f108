#pragma once

#include "params/flags.h"
#include "plan/individual.h"
#include "plan/tour.h"
#include "services/headless_services.h"
#include "world/world.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace halvane::test {

struct Spot {
    int16_t x;
    int16_t y;
};

// A world of hand-set cities for tests of tours and plans. Every city gets a
// 10 x 10 x 10 pack with penalty 100, started on a grid of ten per row so that
// the packs settle side by side; tests change packs in `world.cities` before
// building tours from them.
class PlanWorld {
public:
    HeadlessServices services;
    World world{services};

    void make(uint32_t flags, const std::vector<Spot>& spots, int16_t trucks = 1,
              Triple truckSize = {100, 100, 100}) {
        world.setFlagWord(flags);
        world.setCitiesInUse(static_cast<int16_t>(spots.size()));
        world.setTrucksInUse(trucks);
        world.tourCount = trucks;
        world.setTruckSize(truckSize);
        world.worldSize = 1000.0;
        world.roomForCities(static_cast<int>(spots.size()));
        for (std::size_t i = 0; i < spots.size(); ++i) {
            City& city = world.cities[i];
            city.x = spots[i].x;
            city.y = spots[i].y;
            const auto column = static_cast<int16_t>(10 * (i % 10));
            const auto row = static_cast<int16_t>(10 * (i / 10));
            city.pack = Placement{0, {column, row, 0}, {10, 10, 10}, static_cast<int16_t>(i), 100};
        }
        if (world.testFlags(flag::PACKING) && world.testFlags(flag::ROUTING)) {
            world.cities[0].pack.size = {0, 0, 0};
            world.cities[0].pack.penalty = 0x7FFFFFFF;
        }
        world.releaseDistances();
        world.buildDistances();
    }

    // A tour carrying the packs of `packed` (in that order) with the route `route`.
    Tour tour(std::initializer_list<int16_t> packed, std::initializer_list<int16_t> route) const {
        Tour t(world);
        t.clear();
        t.setTruck(world.getTruckSize());
        for (int16_t c : packed) {
            t.addPack(world.cities[static_cast<std::size_t>(c)].pack);
        }
        t.roomForCities(static_cast<int>(route.size()));
        for (int16_t c : route) {
            t.city(t.cityCount++) = c;
        }
        return t;
    }

    // A tour whose packs are those of its route, in route order.
    Tour routeTour(const std::vector<int16_t>& route) const {
        Tour t = tour({}, {});
        for (int16_t c : route) {
            t.addPack(world.cities[static_cast<std::size_t>(c)].pack);
            t.roomForCities(t.cityCount + 1);
            t.city(t.cityCount++) = c;
        }
        return t;
    }
};

// Routes as plain vectors, for comparisons.
inline std::vector<int16_t> routeOf(const Tour& tour) {
    return {tour.cities.begin(), tour.cities.begin() + tour.cityCount};
}

inline std::vector<int16_t> packIds(const Tour& tour) {
    std::vector<int16_t> ids;
    for (int i = 0; i < tour.packCount; ++i) {
        ids.push_back(tour.pack(i).id);
    }
    return ids;
}

// A plan's routes' total length, measured from scratch.
inline int64_t totalLength(const Individual& plan) {
    const World& w = plan.world();
    int64_t sum = 0;
    for (int t = 0; t < plan.tourCount(); ++t) {
        const Tour& tour = plan.tour(t);
        for (int i = 0; i + 1 < tour.cityCount; ++i) {
            sum += w.distance(tour.city(i), tour.city(i + 1));
        }
        if (w.testFlags(flag::RET2DEP) && tour.cityCount > 0) {
            sum += w.distance(tour.city(tour.cityCount - 1), tour.city(0));
        }
    }
    return sum;
}

} // namespace halvane::test
