#pragma once

#include <cstdint>

namespace halvane {

class BinaryReader;
class BinaryWriter;

// The two generators that drive everything random. The primary one (a 32-bit
// congruential generator with 15-bit outputs) serves every discrete draw; the
// second one combines two congruential sequences into a 30-bit fraction and
// serves only the exponential and normal draws of parent selection.
class Random {
public:
    void seedPrimary(uint16_t v) { state_ = v; }
    int16_t rand();
    // Uniform 0 .. n-1 for n >= 1; rnd(0) is 0. Consumes one output.
    int16_t rnd(int16_t n);
    bool chance(int16_t p);

    void seedSecond(uint32_t x) {
        s1_ = x;
        s2_ = ~x;
    }
    double uniform();
    // Draws again when uniform() is exactly 0, which has no finite result.
    int32_t exponential(double rate);
    int32_t normal(double mean, double spread);

    // Both generators' states, for a checkpoint.
    void save(BinaryWriter& out) const;
    void load(BinaryReader& in);

private:
    uint32_t state_ = 1;
    uint32_t s1_ = 0;
    uint32_t s2_ = 0;
};

} // namespace halvane
