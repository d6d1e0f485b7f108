#include "batch/batch_run.h"
#include "batch/stop_signals.h"
#include "services/temporary_files.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    halvane::installStopSignals();
    // A standard output whose reader is gone (`| head`) fails its writes like
    // any other output instead of ending the program with the files half
    // written.
    std::signal(SIGPIPE, SIG_IGN);
    // A fatal message ends the program through exit() with files still open.
    std::atexit(halvane::removeTemporaryFiles);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return halvane::runBatch(args, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
}
