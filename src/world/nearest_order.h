#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace halvane {

class World;

// For every city all the world's cities by their distance from it, nearest
// first, ties by the lower number; the city itself counts as -1 away, so it
// leads its own order unless a matrix holds distances below -1. Ruin and
// recreate walks these orders outwards from its seed city.
class NearestOrder {
public:
    // The orders of the world's cities from its distance table.
    void build(const World& world);

    // The k-th city of city c's order.
    int16_t at(int16_t c, int k) const {
        return orders_[static_cast<std::size_t>(c) * n_ + static_cast<std::size_t>(k)];
    }

private:
    // n x n, row by row.
    std::vector<int16_t> orders_;
    std::size_t n_ = 0;
};

} // namespace halvane
