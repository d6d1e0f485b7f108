#pragma once

#include <cstdint>
#include <vector>

namespace halvane {

class Services;

// Integer city-to-city distances, one flat row-major table of n x n entries.
class DistanceTable {
public:
    bool built() const { return !table_.empty(); }
    int16_t size() const { return n_; }

    // No bounds check: callers guarantee a built table and valid indices.
    int32_t distance(int i, int j) const { return table_[static_cast<std::size_t>(i * n_ + j)]; }
    void set(int i, int j, int32_t d) { table_[static_cast<std::size_t>(i * n_ + j)] = d; }

    // False when the table was already built; otherwise allocates n x n zeros.
    bool allocate(int16_t n, Services& services);
    void release();

private:
    std::vector<int32_t> table_;
    int16_t n_ = 0;
};

} // namespace halvane
