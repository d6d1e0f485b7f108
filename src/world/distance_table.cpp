#include "world/distance_table.h"

#include "services/services.h"

#include <atomic>
#include <new>

namespace halvane {

bool DistanceTable::allocate(int16_t n, Services& services) {
    if (built()) {
        return false;
    }
    try {
        table_.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0);
    } catch (const std::bad_alloc&) {
        services.fatal("Memory is cheap, go and buy some ...");
    }
    n_ = n;
    renewStamp();
    return true;
}

void DistanceTable::release() {
    table_.clear();
    table_.shrink_to_fit();
    n_ = 0;
    renewStamp();
}

void DistanceTable::renewStamp() {
    // Process-wide, so that no two tables share a stamp; 0 is never given.
    static std::atomic<uint64_t> last{0};
    stamp_ = ++last;
}

} // namespace halvane
