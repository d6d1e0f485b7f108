#include "base/random.h"
#include "params/flags.h"
#include "plan/individual.h"
#include "plan/start_member.h"
#include "services/headless_services.h"
#include "world/given_plan.h"
#include "world/random_world.h"
#include "world/world.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The first byte picks PACKING, RET2DEP, ROUTING's absence, a fleet and one
// or two trucks of a random world of eight cities; the rest is the plan file.
// A plan that fits becomes a member, which is evaluated.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const uint8_t selector = data[0];
    halvane::HeadlessServices services;
    halvane::World world(services);
    uint32_t flags = (selector & 4u) != 0 ? 0 : halvane::flag::ROUTING;
    if ((selector & 1u) != 0 || flags == 0) {
        flags |= halvane::flag::PACKING;
    }
    if ((selector & 2u) != 0) {
        flags |= halvane::flag::RET2DEP;
    }
    world.setFlagWord(flags);
    world.setCitiesInUse(8);
    world.setTruckSize({500, 300, 300});
    world.worldSize = 1000.0;
    halvane::Random random;
    halvane::randomWorld(world, random);
    world.buildDistances();
    const int16_t trucks = (selector & 16u) != 0 ? 2 : 1;
    world.setFleet((selector & 8u) != 0 ? trucks : 0);
    world.setTrucksInUse(trucks);
    world.tourCount = trucks;
    halvane::Individual member(world);
    if (!member.createValid(random)) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    halvane::GivenPlan plan;
    if (halvane::readGivenPlan(text, "plan", world, plan).empty() &&
        halvane::makeStartMember(plan, member).empty()) {
        member.evaluate();
    }
    return 0;
}
