#include "params/flags.h"
#include "services/headless_services.h"
#include "world/import.h"
#include "world/world.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

struct Spot {
    int16_t x;
    int16_t y;
};

// A small fixed world, with coordinates at both ends of the 16-bit range so
// that the legs' differences wrap.
constexpr std::array<Spot, 8> spots{{
    {500, 500},
    {100, 200},
    {900, 850},
    {-32768, 32767},
    {32767, -32768},
    {0, 0},
    {7, 7},
    {250, 990},
}};

} // namespace

// The first byte picks GRMATRIX and RET2DEP and how many of the cities the
// world has (1 to 8); the rest is the route file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const uint8_t selector = data[0];
    halvane::HeadlessServices services;
    halvane::World world(services);
    uint32_t flags = halvane::flag::ROUTING;
    if (selector & 1u) {
        flags |= halvane::flag::GRMATRIX;
    }
    if (selector & 2u) {
        flags |= halvane::flag::RET2DEP;
    }
    world.setFlagWord(flags);
    const int cities = 1 + ((selector >> 2) & 7);
    world.setCitiesInUse(static_cast<int16_t>(cities));
    for (int i = 0; i < cities; ++i) {
        world.cities[static_cast<std::size_t>(i)].x = spots[static_cast<std::size_t>(i)].x;
        world.cities[static_cast<std::size_t>(i)].y = spots[static_cast<std::size_t>(i)].y;
    }
    world.buildDistances();
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    halvane::evaluateRouteText(world, text, "route.txt");
    return 0;
}
