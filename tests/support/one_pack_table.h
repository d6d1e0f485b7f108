#pragma once

#include "world/world.h"

#include <cstddef>
#include <cstdint>

namespace halvane::test {

// Gives the world a pack table in which each city carries its one pack (pack
// i is city i's, with its mass), so that pack ids stay the city numbers;
// `fragile(c)` tells whether city c's pack is fragile.
template <typename Fragile> void giveOnePackTable(World& world, Fragile fragile) {
    PackTable& table = world.items;
    table.clear();
    table.typeNames = {"pack"};
    const int n = world.getCities();
    for (int c = 0; c < n; ++c) {
        const City& city = world.cities[static_cast<std::size_t>(c)];
        table.firstOf.push_back(c);
        table.packs.push_back(city.pack);
        table.city.push_back(static_cast<int16_t>(c));
        table.mass.push_back(city.mass);
        table.fragile.push_back(fragile(c) ? 1 : 0);
        table.type.push_back(0);
    }
    table.firstOf.push_back(n);
}

} // namespace halvane::test
