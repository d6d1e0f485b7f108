#include "services/replacing_file.h"

#include <cerrno>
#include <filesystem>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace halvane {

namespace {

namespace fs = std::filesystem;

// What fopen() would give a new file. The umask can only be read by setting
// it, so it is read once, at the first save.
mode_t newFileMode() {
    static const mode_t mode = [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

enum class Kind { Missing, Regular, Folder, InPlace };

struct Destination {
    fs::path path; // the file written, every symbolic link followed
    Kind kind;
    mode_t mode; // of the file that replaces it
};

// Follows symbolic links from target to the file that open() would write.
std::optional<Destination> destinationOf(const std::string& target) {
    fs::path name = target;
    for (int links = 0; links < 40; ++links) { // as many as Linux follows
        std::error_code error;
        const fs::path folder =
            fs::canonical(name.has_parent_path() ? name.parent_path() : ".", error);
        if (error || !name.has_filename()) {
            return std::nullopt;
        }
        const fs::path path = folder / name.filename();
        // The links under /proc (/dev/stdout, /dev/fd/N) lead to files the
        // process has open; replacing those would cut them off.
        if (path.string().starts_with("/proc/")) {
            return Destination{target, Kind::InPlace, 0};
        }
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) {
            if (errno != ENOENT) {
                return std::nullopt;
            }
            return Destination{path, Kind::Missing, newFileMode()};
        }
        if (!S_ISLNK(status.st_mode)) {
            const Kind kind = S_ISREG(status.st_mode)   ? Kind::Regular
                              : S_ISDIR(status.st_mode) ? Kind::Folder
                                                        : Kind::InPlace;
            return Destination{path, kind, static_cast<mode_t>(status.st_mode & 0777)};
        }
        name = fs::read_symlink(path, error);
        if (error) {
            return std::nullopt;
        }
        if (name.is_relative()) {
            name = folder / name;
        }
    }
    return std::nullopt; // a loop of links
}

// Makes the rename itself last through a crash. A folder that cannot be
// synced changes nothing: the file is already replaced.
void syncFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

} // namespace

ReplacingFile::~ReplacingFile() {
    discard();
}

bool ReplacingFile::open(const std::string& target) {
    discard();
    const std::optional<Destination> destination = destinationOf(target);
    if (!destination) {
        return false;
    }
    failed_ = false;
    if (destination->kind == Kind::InPlace) {
        file_ = std::fopen(destination->path.c_str(), "wb");
        if (file_ == nullptr) {
            return false;
        }
    } else {
        temporary_ = createTemporaryFile(destination->path.parent_path().string());
        if (temporary_.descriptor < 0) {
            temporary_ = {};
            return false;
        }
        if (::fchmod(temporary_.descriptor, destination->mode) == 0) {
            file_ = ::fdopen(temporary_.descriptor, "wb");
        }
        if (file_ == nullptr) {
            ::close(temporary_.descriptor);
            removeTemporary();
            return false;
        }
    }
    destination_ = destination->path.string();
    return true;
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
    const bool inPlace = temporary_.name.empty();
    // On the disk before the rename, so that a crash leaves either file whole.
    bool ok = !failed_ && std::fflush(file_) == 0 && (inPlace || ::fsync(::fileno(file_)) == 0);
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    if (!inPlace) {
        ok = ok && ::rename(temporary_.name.c_str(), destination_.c_str()) == 0;
        if (ok) {
            releaseTemporaryFile(temporary_);
            temporary_ = {};
            syncFolder(fs::path(destination_).parent_path());
        } else {
            removeTemporary();
        }
    }
    destination_.clear();
    return ok;
}

void ReplacingFile::discard() {
    if (file_ == nullptr) {
        return;
    }
    std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.name.empty()) {
        removeTemporary();
    }
    destination_.clear();
}

void ReplacingFile::removeTemporary() {
    ::unlink(temporary_.name.c_str());
    releaseTemporaryFile(temporary_);
    temporary_ = {};
}

bool ReplacingFile::canReplace(const std::string& target) {
    const std::optional<Destination> destination = destinationOf(target);
    if (!destination || destination->kind == Kind::Folder) {
        return false;
    }
    if (destination->kind == Kind::InPlace) {
        return ::access(destination->path.c_str(), W_OK) == 0;
    }
    ReplacingFile probe;
    return probe.open(target);
}

std::optional<FileIdentity> ReplacingFile::identityOf(const std::string& target) {
    const std::optional<Destination> destination = destinationOf(target);
    if (!destination || destination->kind == Kind::Folder) {
        return std::nullopt;
    }
    if (destination->kind == Kind::Missing) {
        return FileIdentity{0, 0, destination->path.string()};
    }
    // A file written in place may still be a regular one (/dev/stdout
    // redirected to a file).
    struct stat status {};
    if (::stat(destination->path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return FileIdentity{
        static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino), {}};
}

} // namespace halvane
