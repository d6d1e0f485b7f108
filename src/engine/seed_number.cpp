/*
 * Parses seed text strictly and turns a taken number into a constant clock.
 */
#include "engine/seed_number.h"

#include "params/setup.h"

#include <charconv>

namespace halvane {

std::optional<uint32_t> SeedNumber::parse(std::string_view text) {
    uint32_t n = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, n);
    // "12x" stops short of the end and 4294967296 is out of range, so both give nothing.
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return n;
}

void SeedNumber::take(uint32_t number, Setup& setup) {
    number_ = number;
    setup.setFlags(flag::RNDSEED);
}

SeedClock SeedNumber::clock(SeedClock clock) const {
    if (!number_) {
        return clock;
    }
    const auto reading = static_cast<std::time_t>(*number_);
    // Captured by value, so a later take() or clear() leaves this clock unchanged.
    return [reading] { return reading; };
}

} // namespace halvane
