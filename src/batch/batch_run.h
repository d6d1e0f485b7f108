#pragma once

#include "engine/genesis.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace halvane {

// Exit statuses of halvane-batch.
inline constexpr int exitRun = 0;
inline constexpr int exitFatal = 1;
inline constexpr int exitUsage = 2;
// Plus the signal's number (129, 130, 143): a stop signal ended the run
// early, and every output was written as after a normal end; or it ended the
// wait for an input, and no output was written.
inline constexpr int exitSignalled = 128;

// Runs halvane-batch on the arguments after the program name: the texts of
// the information boxes, the CSV lines for "-", the report and the status
// lines go to `out`; errors, and with `progress` the running figures, to
// `err`. RNDSEED reads `clock` (--seed stands in for it). Returns the exit
// status.
int runBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             bool progress, const SeedClock& clock = systemTime);

} // namespace halvane
