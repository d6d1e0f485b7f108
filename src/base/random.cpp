/*
 * Steps the two generators and shapes their outputs into draws. Each draw moves a state on, so a
 * repeatable run needs the same calls in the same order; save() and load() must list the states
 * alike.
 */
#include "base/random.h"

#include "base/binary_stream.h"

#include <cmath>
#include <cstdint>

namespace halvane {

int16_t Random::rand() {
    state_ = state_ * 22695477u + 1u;
    return static_cast<int16_t>((state_ >> 16) & 0x7FFF);
}

int16_t Random::rnd(int16_t n) {
    // Scales in 32 bits: n = 10 and an output of 16384 give 163840 / 32768 = 5.
    return static_cast<int16_t>(int32_t{n} * int32_t{rand()} / 32768);
}

bool Random::chance(int16_t p) {
    return rand() < p;
}

double Random::uniform() {
    s1_ = s1_ * 1103515245u + 12345u;
    s2_ = s2_ * 1103515245u + 12345u;
    const uint32_t b1 = (s1_ >> 8) & 0x7FFF;
    const uint32_t b2 = (s2_ >> 8) & 0x7FFF;
    return (b1 / 32768.0 + b2) / 32768.0;
}

int32_t Random::exponential(double rate) {
    double u = uniform();
    while (u == 0.0) {
        u = uniform();
    }
    return static_cast<int32_t>(-std::log(u) / rate);
}

int32_t Random::normal(double mean, double spread) {
    double sum = 0.0;
    // Twelve uniform draws sum to a mean of 6 and a variance of 1, so sum - 6 is close to standard
    // normal.
    for (int i = 0; i < 12; ++i) {
        sum = uniform() + sum;
    }
    const double value = mean + spread * (sum - 6.0);
    // A huge spread must not overflow the conversion; callers redraw out-of-range ranks.
    if (!(value > -2147483648.0 && value < 2147483648.0)) {
        return value > 0 ? INT32_MAX : INT32_MIN;
    }
    return static_cast<int32_t>(value);
}

void Random::save(BinaryWriter& out) const {
    out.put(state_);
    out.put(s1_);
    out.put(s2_);
}

void Random::load(BinaryReader& in) {
    in.get(state_);
    in.get(s1_);
    in.get(s2_);
}

} // namespace halvane
