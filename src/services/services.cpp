/*
 * Runs the one file channel and the nested busy cursor. Reading uses a non-blocking descriptor,
 * with poll() doing the waiting so that a stop descriptor can end it; writing goes through a
 * ReplacingFile, which close() commits. Both opens call abandon() first, which keeps at most one
 * side in use.
 */
#include "services/services.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace halvane {

Services::~Services() {
    abandon();
}

void Services::abandon() {
    if (reading_ >= 0) {
        ::close(reading_);
        reading_ = -1;
    }
    writing_.discard();
}

bool Services::openRead(const std::string& name) {
    abandon();
    readStopped_ = false;
    // Without O_NONBLOCK a FIFO would block here until a writer came, and no
    // stop could end the wait.
    reading_ = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (reading_ < 0) {
        return false;
    }
    struct stat status {};
    // A directory opens for reading on POSIX but reads as nothing.
    if (::fstat(reading_, &status) != 0 || S_ISDIR(status.st_mode)) {
        abandon();
        return false;
    }
    waits_ = !S_ISREG(status.st_mode);
    return true;
}

bool Services::create(const std::string& name) {
    abandon();
    return writing_.open(name);
}

int32_t Services::size() {
    if (reading_ < 0) {
        return 0;
    }
    // Seeking back leaves the next read at the first byte, wherever reading had got to. A pipe
    // cannot seek and gives 0.
    const off_t length = ::lseek(reading_, 0, SEEK_END);
    if (length < 0) {
        return 0;
    }
    ::lseek(reading_, 0, SEEK_SET);
    return length > 1 ? static_cast<int32_t>(length) : 0;
}

bool Services::awaitData() {
    pollfd watched[2] = {{reading_, POLLIN, 0}, {stopDescriptor_, POLLIN, 0}};
    const nfds_t count = stopDescriptor_ >= 0 ? 2 : 1;
    for (;;) {
        const int ready = ::poll(watched, count, -1);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        // Checked before the data, so a stop wins when both are ready.
        if (count == 2 && watched[1].revents != 0) {
            return false;
        }
        // Data, the end, or an error that read() then reports.
        return true;
    }
}

std::size_t Services::read(void* buffer, std::size_t count) {
    // A stop is final until the next openRead(), even if data arrives later.
    if (reading_ < 0 || readStopped_) {
        return 0;
    }
    for (;;) {
        if (waits_ && !awaitData()) {
            readStopped_ = true;
            return 0;
        }
        // An interrupted or empty-handed read goes round again, through the wait where there is
        // one; any other error looks like the end of the file to the caller.
        const ssize_t got = ::read(reading_, buffer, count);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        // EAGAIN: a terminal or FIFO that poll() woke without data.
        if (errno != EINTR && errno != EAGAIN) {
            return 0;
        }
    }
}

std::size_t Services::write(const void* buffer, std::size_t count) {
    return writing_.write(buffer, count);
}

int Services::close() {
    // A file being written takes precedence, and its commit decides the result; with nothing open,
    // closing succeeds.
    if (writing_.isOpen()) {
        return writing_.commit() ? 0 : EOF;
    }
    if (reading_ < 0) {
        return 0;
    }
    const int result = ::close(reading_);
    reading_ = -1;
    return result;
}

void Services::beginBusy() {
    ++depth_;
    // A nested begin restarts the animation too.
    frame_ = 0;
    showBusyFrame(frame_);
}

void Services::stepBusy() {
    // Frame 10 is followed by frame 0.
    frame_ = (frame_ + 1) % busyFrames;
    showBusyFrame(frame_);
}

void Services::endBusy() {
    // An end without a begin is ignored, so the depth never goes negative; only the outermost end
    // restores the cursor.
    if (depth_ == 0) {
        return;
    }
    if (--depth_ == 0) {
        showNormalCursor();
    }
}

} // namespace halvane
