#pragma once

#include "engine/genesis.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace halvane {

class Setup;

// A seed number, as halvane-batch's --seed and the workbench's Data / Seed
// Number take it: the clock reading RNDSEED seeds the generators from, given
// in place of the clock.
class SeedNumber {
public:
    // The number the whole text gives, an integer from 0 to 4294967295;
    // nothing for any other text.
    static std::optional<uint32_t> parse(std::string_view text);

    // The number stands for the clock's reading, so taking it switches RNDSEED on.
    void take(uint32_t number, Setup& setup);
    // Gives the clock back.
    void clear() { number_.reset(); }
    std::optional<uint32_t> number() const { return number_; }

    // The clock genesis is to read: one reading the number, or `clock`
    // without one.
    SeedClock clock(SeedClock clock = systemTime) const;

private:
    std::optional<uint32_t> number_;
};

} // namespace halvane
