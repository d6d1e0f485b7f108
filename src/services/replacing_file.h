#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace halvane {

// A file written under a temporary name beside its target and renamed over
// the target only when every byte reached the disk, so that a failed or
// interrupted write leaves the previous file as it was.
class ReplacingFile {
public:
    ReplacingFile() = default;
    // An uncommitted file is discarded.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Discards any uncommitted file and starts the temporary file for target.
    bool open(const std::string& target);
    bool isOpen() const { return file_ != nullptr; }
    // Bytes written; a short count marks the whole file as failed.
    std::size_t write(const void* buffer, std::size_t count);
    // Flushes, syncs and renames over the target. False when any step or any
    // earlier write failed; the target is then untouched and the temporary
    // file removed.
    bool commit();
    // Closes and removes the temporary file; the target is untouched.
    void discard();

    // The temporary file that stands in for target while it is written.
    static std::string temporaryName(const std::string& target) { return target + ".tmp"; }

private:
    std::FILE* file_ = nullptr;
    std::string target_;
    bool failed_ = false;
};

} // namespace halvane
