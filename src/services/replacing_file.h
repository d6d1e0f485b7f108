#pragma once

#include "services/temporary_files.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace halvane {

// The file a target names, to tell whether two targets are one file: an
// existing regular file by its device and inode (so that a hard link, a
// symbolic link and `./name` all count as the file), a name not yet taken by
// the path it will have, its folder canonical and every link followed.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    std::string path; // only for a name not yet taken
    bool operator==(const FileIdentity&) const = default;
};

// A file written so that a failed or interrupted write never damages the file
// it replaces. A regular file, or a name not yet taken, is written under a
// fresh temporary name beside it and renamed over it only when every byte
// reached the disk; the new file keeps the old one's permission bits (a new
// name gets 0666 less the umask), and a symbolic link stays a link to the
// replaced file. Whatever cannot be replaced (a device, a pipe, one of the
// process's open files such as /dev/stdout) is written in place.
class ReplacingFile {
public:
    ReplacingFile() = default;
    // An uncommitted file is discarded.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Discards any uncommitted file and starts the file for target.
    bool open(const std::string& target);
    bool isOpen() const { return file_ != nullptr; }
    // Bytes written; a short count marks the whole file as failed.
    std::size_t write(const void* buffer, std::size_t count);
    // Flushes, syncs and renames over the target. False when any step or any
    // earlier write failed; the target is then untouched (unless written in
    // place) and the temporary file removed.
    bool commit();
    // Closes and removes the temporary file; the target is untouched.
    void discard();

    // Whether target can be written, checked without touching it: a
    // temporary file is created beside it and removed again.
    static bool canReplace(const std::string& target);

    // The file that writing target would write; nothing for what several
    // writers may share (a device such as /dev/null, a pipe) and for a
    // target that cannot be written.
    static std::optional<FileIdentity> identityOf(const std::string& target);

private:
    void removeTemporary();

    std::FILE* file_ = nullptr;
    TemporaryFile temporary_; // no name when the target is written in place
    std::string destination_;
    bool failed_ = false;
};

} // namespace halvane
