#include "params/flags.h"
#include "services/headless_services.h"
#include "world/import.h"
#include "world/world.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// The first byte picks which sections the import reads, so that every format
// the reader accepts is reached; the rest is the file.
constexpr std::array<uint32_t, 4> formatBits{
    halvane::flag::ROUTING,
    halvane::flag::PACKING,
    halvane::flag::GRMATRIX,
    halvane::flag::RET2DEP,
};

uint32_t flagsOf(uint8_t selector) {
    uint32_t flags = 0;
    for (std::size_t bit = 0; bit < formatBits.size(); ++bit) {
        if ((selector >> bit) & 1u) {
            flags |= formatBits[bit];
        }
    }
    return flags;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    halvane::HeadlessServices services;
    halvane::World world(services);
    world.setFlagWord(flagsOf(data[0]));
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const bool imported =
        halvane::importWorldText(world, text, "world.txt") == halvane::ImportResult::Imported;
    // An accepted world has cities for the first plan to visit.
    if (imported && world.getCities() < 1) {
        __builtin_trap();
    }
    if (!imported || !world.testFlags(halvane::flag::ROUTING)) {
        return 0;
    }
    // Its legs are measured with 16-bit coordinate differences, which must not wrap.
    const auto within = [&](auto coordinate) {
        const auto [low, high] = std::minmax_element(
            world.cities.begin(), world.cities.begin() + world.getCities(),
            [&](const auto& a, const auto& b) { return coordinate(a) < coordinate(b); });
        return coordinate(*high) - coordinate(*low) <= INT16_MAX;
    };
    if (!within([](const halvane::City& c) { return int32_t{c.x}; }) ||
        !within([](const halvane::City& c) { return int32_t{c.y}; })) {
        __builtin_trap();
    }
    // An accepted world must be usable: a symmetric table over every city.
    world.buildDistances();
    const int last = world.getCities() - 1;
    if (world.distances.size() != world.getCities() ||
        world.distance(last, 0) != world.distance(0, last)) {
        __builtin_trap();
    }
    return 0;
}
