/*
 * Implements the file channel and the busy counter that every kind of Services shares. Both
 * openRead() and create() first abandon whatever is open, so a created file takes effect only
 * through close().
 */
#include "services/services.h"

#include <filesystem>

namespace halvane {

Services::~Services() {
    abandon();
}

void Services::abandon() {
    if (reading_ != nullptr) {
        std::fclose(reading_);
        reading_ = nullptr;
    }
    writing_.discard();
}

bool Services::openRead(const std::string& name) {
    abandon();
    // A directory opens for reading on POSIX but reads as nothing.
    std::error_code error;
    if (std::filesystem::is_directory(name, error)) {
        return false;
    }
    reading_ = std::fopen(name.c_str(), "rb");
    return reading_ != nullptr;
}

bool Services::create(const std::string& name) {
    abandon();
    return writing_.open(name);
}

int32_t Services::size() {
    if (reading_ == nullptr || std::fseek(reading_, 0, SEEK_END) != 0) {
        return 0;
    }
    const long length = std::ftell(reading_);
    // Rewinds, so a size() in the middle of reading makes the next read start at the first byte
    // again.
    std::fseek(reading_, 0, SEEK_SET);
    return length > 1 ? static_cast<int32_t>(length) : 0;
}

std::size_t Services::read(void* buffer, std::size_t count) {
    return reading_ == nullptr ? 0 : std::fread(buffer, 1, count, reading_);
}

std::size_t Services::write(const void* buffer, std::size_t count) {
    return writing_.write(buffer, count);
}

int Services::close() {
    // The one place that commits a created file; abandon() discards it instead.
    if (writing_.isOpen()) {
        return writing_.commit() ? 0 : EOF;
    }
    if (reading_ == nullptr) {
        return 0;
    }
    const int result = std::fclose(reading_);
    reading_ = nullptr;
    return result;
}

void Services::beginBusy() {
    ++depth_;
    // A nested beginBusy() also restarts the animation, while only the outermost endBusy() brings
    // the normal cursor back.
    frame_ = 0;
    showBusyFrame(frame_);
}

void Services::stepBusy() {
    frame_ = (frame_ + 1) % busyFrames;
    showBusyFrame(frame_);
}

void Services::endBusy() {
    // An endBusy() without its beginBusy() is ignored, so the depth never falls below 0.
    if (depth_ == 0) {
        return;
    }
    if (--depth_ == 0) {
        showNormalCursor();
    }
}

} // namespace halvane
