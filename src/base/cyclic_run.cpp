/*
 * Draws random cyclic runs, repeating until enough positions lie outside, and picks a destination
 * for a translocation among those.
 */
#include "base/cyclic_run.h"

#include "base/random.h"

namespace halvane {

Run randomRun(Random& random, int16_t n) {
    for (;;) {
        const int16_t s = random.rnd(n);
        const int16_t t = random.rnd(n);
        // With n = 10, s = 2 and t = 5, g is 7: the six positions 6 to 1 lie outside.
        const auto g = static_cast<int16_t>((s - t - 1 + n) % n + 1);
        if (g >= 3) {
            return Run{s, t, g};
        }
    }
}

Translocation randomTranslocation(Random& random, int16_t n) {
    const Run run = randomRun(random, n);
    // d stays below g - 2, so e is never the position just before s, where the run would not move.
    const int16_t d = random.rnd(static_cast<int16_t>(run.g - 2));
    return {run.s, run.t, static_cast<int16_t>((run.t + d + 1) % n)};
}

} // namespace halvane
