#include "services/headless_services.h"
#include "world/nearest_order.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace halvane {
namespace {

std::vector<int16_t> orderOf(const World& world, int16_t c) {
    std::vector<int16_t> order;
    for (int k = 0; k < world.getCities(); ++k) {
        order.push_back(world.nearestOrder().at(c, k));
    }
    return order;
}

// Cities on a line at 0, 10, 20, 30 and 40 and one more at 20 (equal
// distances everywhere): the city first, then the others by distance, equal
// ones by the lower number.
TEST(NearestOrder, TheCityLeadsAndEqualDistancesGoByNumber) {
    HeadlessServices services;
    World world(services);
    world.setFlagWord(flag::ROUTING);
    world.setCitiesInUse(6);
    const int16_t xs[] = {0, 10, 20, 30, 40, 20};
    for (int c = 0; c < 6; ++c) {
        world.cities[static_cast<std::size_t>(c)].x = xs[c];
        world.cities[static_cast<std::size_t>(c)].y = 0;
    }
    world.buildDistances();
    EXPECT_EQ(orderOf(world, 0), (std::vector<int16_t>{0, 1, 2, 5, 3, 4}));
    EXPECT_EQ(orderOf(world, 2), (std::vector<int16_t>{2, 5, 1, 3, 0, 4}));
    EXPECT_EQ(orderOf(world, 5), (std::vector<int16_t>{5, 2, 1, 3, 0, 4}));
    EXPECT_EQ(orderOf(world, 3), (std::vector<int16_t>{3, 2, 4, 5, 1, 0}));
}

// A matrix's own distances, below zero too: the city counts as -1 away, so a
// city -1 away with a lower number and any city further below come first.
TEST(NearestOrder, AMatrixOrdersByItsOwnDistancesAndEveryNewTableAgain) {
    HeadlessServices services;
    World world(services);
    world.setFlagWord(flag::ROUTING);
    world.setCitiesInUse(4);
    struct Case {
        std::vector<int32_t> table;
        std::vector<int16_t> ofCity2;
    };
    const Case cases[] = {
        {{0, 5, 7, 1, 5, 0, 3, 9, 7, 3, 0, 3, 1, 9, 3, 0}, {2, 1, 3, 0}},
        {{0, 5, -1, 1, 5, 0, 3, 9, -1, 3, 0, -1, 1, 9, -1, 0}, {0, 2, 3, 1}},
        {{0, 5, -4, 1, 5, 0, 3, 9, -4, 3, 0, 0, 1, 9, 0, 0}, {0, 2, 3, 1}},
        {{0, 5, 0, 1, 5, 0, -1, 9, 0, -1, 0, -1, 1, 9, -1, 0}, {1, 2, 3, 0}},
    };
    for (const Case& c : cases) {
        world.takeDistances(c.table);
        EXPECT_EQ(orderOf(world, 2), c.ofCity2) << ::testing::PrintToString(c.table);
    }
    EXPECT_EQ(orderOf(world, 0), (std::vector<int16_t>{0, 2, 3, 1}));
}

} // namespace
} // namespace halvane
