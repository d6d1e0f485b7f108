#include "services/services.h"

namespace halvane {

Services::~Services() {
    close();
}

bool Services::openRead(const std::string& name) {
    close();
    file_ = std::fopen(name.c_str(), "rb");
    return file_ != nullptr;
}

bool Services::create(const std::string& name) {
    close();
    file_ = std::fopen(name.c_str(), "wb");
    return file_ != nullptr;
}

int32_t Services::size() {
    if (file_ == nullptr || std::fseek(file_, 0, SEEK_END) != 0) {
        return 0;
    }
    const long length = std::ftell(file_);
    std::fseek(file_, 0, SEEK_SET);
    return length > 1 ? static_cast<int32_t>(length) : 0;
}

std::size_t Services::read(void* buffer, std::size_t count) {
    return file_ == nullptr ? 0 : std::fread(buffer, 1, count, file_);
}

std::size_t Services::write(const void* buffer, std::size_t count) {
    return file_ == nullptr ? 0 : std::fwrite(buffer, 1, count, file_);
}

int Services::close() {
    if (file_ == nullptr) {
        return 0;
    }
    const int result = std::fclose(file_);
    file_ = nullptr;
    return result;
}

void Services::beginBusy() {
    ++depth_;
    frame_ = 0;
    showBusyFrame(frame_);
}

void Services::stepBusy() {
    frame_ = (frame_ + 1) % busyFrames;
    showBusyFrame(frame_);
}

void Services::endBusy() {
    if (depth_ == 0) {
        return;
    }
    if (--depth_ == 0) {
        showNormalCursor();
    }
}

} // namespace halvane
