#pragma once

#include <cstddef>
#include <memory>
#include <span>

namespace halvane {

// A buffer of the calling thread that keeps its room from call to call, so
// that the hot paths allocate only while they warm up. Each Tag names one
// buffer, which its user holds until it is done with it; the items are left
// from the last use, so the user sets what it reads.
template <typename Tag, typename T> std::span<T> threadScratch(std::size_t n) {
    thread_local std::unique_ptr<T[]> items;
    thread_local std::size_t room = 0;
    if (room < n) {
        items = std::make_unique<T[]>(n);
        room = n;
    }
    return {items.get(), n};
}

} // namespace halvane
