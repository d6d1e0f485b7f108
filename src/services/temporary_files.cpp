#include "services/temporary_files.h"

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include <unistd.h>

namespace halvane {

namespace {

struct Slot {
    std::atomic<bool> taken{false}; // claimed by a save
    std::atomic<bool> live{false};  // `name` may exist on the disk
    char name[PATH_MAX];
};

static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler reads the flags");

Slot slots[32];

} // namespace

TemporaryFile createTemporaryFile(const std::string& folder) {
    const std::string pattern = folder + "/.halvane-XXXXXX";
    if (pattern.size() >= PATH_MAX) {
        return {};
    }
    for (int i = 0; i < static_cast<int>(std::size(slots)); ++i) {
        Slot& slot = slots[i];
        if (slot.taken.exchange(true)) {
            continue;
        }
        // mkstemp fills in the name where the handler reads it: a signal
        // meanwhile unlinks at worst a name that does not exist yet.
        std::memcpy(slot.name, pattern.c_str(), pattern.size() + 1);
        slot.live.store(true);
        const int descriptor = ::mkstemp(slot.name);
        if (descriptor < 0) {
            slot.live.store(false);
            slot.taken.store(false);
            return {};
        }
        return {descriptor, i, slot.name};
    }
    return {};
}

void releaseTemporaryFile(const TemporaryFile& file) noexcept {
    if (file.slot < 0) {
        return;
    }
    slots[file.slot].live.store(false);
    slots[file.slot].taken.store(false);
}

void removeTemporaryFiles() noexcept {
    for (const Slot& slot : slots) {
        if (slot.live.load()) {
            ::unlink(slot.name);
        }
    }
}

} // namespace halvane
