#pragma once

#include "base/random.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace halvane::test {

// A generator whose next draws satisfy `wanted` (tried on a copy), so a test can
// drive an operator into a known move.
template <typename Wanted> Random generatorWhere(Wanted wanted) {
    for (int seed = 1; seed <= 0xFFFF; ++seed) {
        Random random;
        random.seedPrimary(static_cast<uint16_t>(seed));
        Random probe = random;
        if (wanted(probe)) {
            return random;
        }
    }
    ADD_FAILURE() << "no seed gives the wanted draws";
    return Random{};
}

// True when `after` is `before` advanced by exactly `draws` primary outputs.
inline bool advancedBy(Random before, Random after, int draws) {
    for (int i = 0; i < draws; ++i) {
        before.rand();
    }
    for (int i = 0; i < 4; ++i) {
        if (before.rand() != after.rand()) {
            return false;
        }
    }
    return true;
}

} // namespace halvane::test
