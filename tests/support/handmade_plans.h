#pragma once

#include "plan/individual.h"
#include "support/recording_services.h"
#include "world/world.h"

#include <utility>
#include <vector>

namespace halvane::test {

// A small world whose plans are built by hand: cities at given coordinates,
// city k carrying pack k (a 2 x 2 x 2 box with penalty 100 unless changed).
class HandmadePlans {
public:
    using Coordinates = std::vector<std::pair<int16_t, int16_t>>;

    explicit HandmadePlans(uint32_t flags, const Coordinates& coordinates, int16_t trucks = 1) {
        world.setFlagWord(flags);
        world.setCitiesInUse(static_cast<int16_t>(coordinates.size()));
        world.roomForCities(static_cast<int>(coordinates.size()));
        world.setTrucksInUse(trucks);
        world.tourCount = trucks;
        world.setTruckSize({10, 10, 10});
        for (std::size_t k = 0; k < coordinates.size(); ++k) {
            City& city = world.cities[k];
            city.x = coordinates[k].first;
            city.y = coordinates[k].second;
            city.pack = Placement{0, {0, 0, 0}, {2, 2, 2}, static_cast<int16_t>(k), 100};
        }
        world.buildDistances();
    }

    // A plan with one route per truck; each tour carries the packs of its
    // route's cities in route order.
    Individual plan(const std::vector<std::vector<int16_t>>& routes, int16_t sex = 0) const {
        Individual individual(world);
        individual.sex = sex;
        for (std::size_t t = 0; t < routes.size(); ++t) {
            Tour& tour = individual.tours[t];
            tour.clear();
            tour.setTruck(world.getTruckSize());
            for (const int16_t city : routes[t]) {
                tour.addPack(world.cities[static_cast<std::size_t>(city)].pack);
                if (world.testFlags(flag::ROUTING)) {
                    tour.roomForCities(tour.cityCount + 1);
                    tour.city(tour.cityCount++) = city;
                }
            }
        }
        return individual;
    }

    RecordingServices services;
    World world{services};
};

// Five cities ten apart on a line, so a route's length is ten times the sum
// of its index steps (no closing leg unless RET2DEP).
inline const HandmadePlans::Coordinates lineOfFive{{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}};

} // namespace halvane::test
