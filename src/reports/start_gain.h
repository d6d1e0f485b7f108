#pragma once

#include <cstdint>
#include <string>

namespace halvane {

// How far a run improved on the plan it started from, on one line: the start
// plan's fitness, the best at the end and the difference, also as a share
// of the start's fitness ("Start plan: 8342, best 7542, 800 lower (9.59%)").
std::string startGainText(int32_t start, int32_t best);

} // namespace halvane
