#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace halvane::soak {

struct ResumeOutcome {
    bool skipped = false; // genesis found no valid individuals for these parameters
    int stoppedAt = 0;    // the generation of the checkpoint
    std::vector<std::string> faults;
};

// The case of a seed, as runCase draws it, run for `generations` on one
// thread, and again stopped at a generation drawn from the seed, written to a
// checkpoint and resumed from it on four threads up to the same generation:
// the faults name every difference, in the figures of a generation, the best
// plan or the whole state at the end, and a checkpoint that does not read back
// as it was written. `generationEnded` is called after each generation of
// every run.
ResumeOutcome checkResume(uint16_t seed, int16_t maxCities, int generations,
                          const std::function<void()>& generationEnded = {});

} // namespace halvane::soak
