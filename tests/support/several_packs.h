#pragma once

#include "base/placement.h"
#include "plan/tour.h"
#include "world/world.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace halvane::test {

// One pack of a hand-made pack table.
struct PackSpec {
    int16_t city;
    Triple size;
    int32_t mass = 0;
    int32_t penalty = 100;
    Triple at{0, 0, 0};
};

// Gives the world a pack table of these packs, their ids in this order; the
// packs come city by city, the cities ascending, and a city may have none.
inline void setPackTable(World& world, const std::vector<PackSpec>& specs) {
    PackTable& table = world.items;
    table.clear();
    table.typeNames = {"A"};
    std::size_t next = 0;
    for (int c = 0; c <= world.getCities(); ++c) {
        table.firstOf.push_back(static_cast<int32_t>(next));
        while (c < world.getCities() && next < specs.size() && specs[next].city == c) {
            const PackSpec& spec = specs[next];
            table.packs.push_back(
                Placement{0, spec.at, spec.size, static_cast<int16_t>(next), spec.penalty});
            table.city.push_back(spec.city);
            table.mass.push_back(spec.mass);
            table.fragile.push_back(0);
            table.type.push_back(0);
            ++next;
        }
    }
}

// A tour of a world with a pack table: the packs of these ids, in this
// order, with the route `route`.
inline Tour tableTour(const World& world, std::initializer_list<int16_t> ids,
                      std::initializer_list<int16_t> route) {
    Tour t(world);
    t.clear();
    t.setTruck(world.getTruckSize());
    for (const int16_t id : ids) {
        t.addPack(world.items.packs[static_cast<std::size_t>(id)]);
    }
    t.roomForCities(static_cast<int>(route.size()));
    for (const int16_t c : route) {
        t.city(t.cityCount++) = c;
    }
    return t;
}

// The ids of a tour's loads, in load order.
inline std::vector<int16_t> loadedIds(const Tour& tour) {
    std::vector<int16_t> ids;
    for (int i = 0; i < tour.loadedCount; ++i) {
        ids.push_back(tour.loaded[static_cast<std::size_t>(i)].id);
    }
    return ids;
}

} // namespace halvane::test
