#pragma once

namespace halvane {

// Ctrl+C (SIGINT), SIGTERM and SIGHUP: the first asks the run to stop after
// the generation in progress; a second removes the temporary files of the
// saves under way and ends the program at once with 128 + its number. A
// signal ignored at the start (as under nohup) stays ignored.
void installStopSignals();

// The number of the first stop signal received; 0 while none came.
int stopSignal();

// A descriptor that turns readable at the first stop signal, for a reader
// that waits for data to give up (Services::stopReadingOn); -1 before
// installStopSignals().
int stopDescriptor();

} // namespace halvane
