#pragma once

#include <string>

namespace halvane {

// The temporary files of unfinished saves, named in a fixed table that a
// signal handler can walk: no allocation, no locks.
struct TemporaryFile {
    int descriptor = -1; // -1 when the file could not be created
    int slot = -1;
    std::string name;
};

// Creates a file under a fresh name ".halvane-XXXXXX" in `folder`, exclusively
// (mkstemp), with mode 0600. The name is in the table before the file exists,
// so removeTemporaryFiles() never misses it. At most 32 exist at once; beyond
// them the creation fails.
TemporaryFile createTemporaryFile(const std::string& folder);

// Takes the file's name out of the table once it is renamed or removed.
void releaseTemporaryFile(const TemporaryFile& file) noexcept;

// Unlinks every file in the table; only unlink(), so a signal handler may call
// it before _exit().
void removeTemporaryFiles() noexcept;

} // namespace halvane
