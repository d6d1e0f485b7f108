/*
 * Turns the first stop signal into a number that the run polls through stopSignal(), and a second
 * into an immediate exit.
 */
#include "batch/stop_signals.h"

#include "services/temporary_files.h"

#include <atomic>
#include <csignal>

#include <unistd.h>

namespace halvane {

namespace {

std::atomic<int> received{0};

static_assert(std::atomic<int>::is_always_lock_free, "read and written in a signal handler");

extern "C" void onStopSignal(int number) {
    int none = 0;
    // Succeeds only while received is 0, so the first signal's number is kept.
    if (!received.compare_exchange_strong(none, number)) {
        // _exit skips the atexit handlers, so the clean-up is called here.
        removeTemporaryFiles();
        ::_exit(128 + number);
    }
}

} // namespace

void installStopSignals() {
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action {};
        // Asks for the present action without changing it.
        if (::sigaction(number, nullptr, &action) != 0 || action.sa_handler == SIG_IGN) {
            continue;
        }
        action.sa_handler = onStopSignal;
        sigemptyset(&action.sa_mask);
        // The writes under way go on rather than fail with EINTR.
        action.sa_flags = SA_RESTART;
        ::sigaction(number, &action, nullptr);
    }
}

int stopSignal() {
    return received.load();
}

} // namespace halvane
