#include "services/replacing_file.h"

#include <filesystem>

#include <unistd.h>

namespace halvane {

ReplacingFile::~ReplacingFile() {
    discard();
}

bool ReplacingFile::open(const std::string& target) {
    discard();
    file_ = std::fopen(temporaryName(target).c_str(), "wb");
    if (file_ != nullptr) {
        target_ = target;
        failed_ = false;
    }
    return file_ != nullptr;
}

std::size_t ReplacingFile::write(const void* buffer, std::size_t count) {
    if (file_ == nullptr) {
        return 0;
    }
    const std::size_t written = std::fwrite(buffer, 1, count, file_);
    failed_ = failed_ || written < count;
    return written;
}

bool ReplacingFile::commit() {
    if (file_ == nullptr) {
        return false;
    }
    // On the disk before the rename, so that a crash leaves either file whole.
    bool ok = !failed_ && std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    std::error_code error;
    if (ok) {
        std::filesystem::rename(temporaryName(target_), target_, error);
        ok = !error;
    }
    if (!ok) {
        std::filesystem::remove(temporaryName(target_), error);
    }
    target_.clear();
    return ok;
}

void ReplacingFile::discard() {
    if (file_ == nullptr) {
        return;
    }
    std::fclose(file_);
    file_ = nullptr;
    std::error_code ignored;
    std::filesystem::remove(temporaryName(target_), ignored);
    target_.clear();
}

} // namespace halvane
