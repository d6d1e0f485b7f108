#include "params/flags.h"
#include "services/headless_services.h"
#include "world/import.h"
#include "world/world.h"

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
    if (halvane::importWorldText(world, text, "world.txt") != halvane::ImportResult::Imported ||
        !world.testFlags(halvane::flag::ROUTING)) {
        return 0;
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
