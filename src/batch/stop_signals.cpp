#include "batch/stop_signals.h"

#include "services/temporary_files.h"

#include <atomic>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace halvane {

namespace {

std::atomic<int> received{0};
// A pipe that the first stop signal writes a byte to and nothing ever reads
// from: once written it stays readable, so a wait on it misses no signal,
// whenever the signal came.
int stopPipe[2] = {-1, -1};

static_assert(std::atomic<int>::is_always_lock_free, "read and written in a signal handler");

extern "C" void onStopSignal(int number) {
    int none = 0;
    if (!received.compare_exchange_strong(none, number)) {
        removeTemporaryFiles();
        ::_exit(128 + number);
    }
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(stopPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

void installStopSignals() {
    if (stopPipe[0] < 0 && ::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        stopPipe[0] = stopPipe[1] = -1;
    }
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action {};
        if (::sigaction(number, nullptr, &action) != 0 || action.sa_handler == SIG_IGN) {
            continue;
        }
        action.sa_handler = onStopSignal;
        sigemptyset(&action.sa_mask);
        // The writes under way go on rather than fail with EINTR; a read that
        // waits for input watches stopDescriptor() instead.
        action.sa_flags = SA_RESTART;
        ::sigaction(number, &action, nullptr);
    }
}

int stopSignal() {
    return received.load();
}

int stopDescriptor() {
    return stopPipe[0];
}

} // namespace halvane
