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
    // Row i: the distances from city i.
    const int32_t* row(int i) const { return table_.data() + static_cast<std::size_t>(i * n_); }
    void set(int i, int j, int32_t d) {
        table_[static_cast<std::size_t>(i * n_ + j)] = d;
        renewStamp();
    }
    // Changes with every change of the table and differs between tables, so
    // that what was learnt from one set of distances is not taken for another.
    uint64_t stamp() const { return stamp_; }

    // False when the table was already built; otherwise allocates n x n zeros.
    bool allocate(int16_t n, Services& services);
    void release();

private:
    void renewStamp();

    std::vector<int32_t> table_;
    uint64_t stamp_ = 0;
    int16_t n_ = 0;
};

} // namespace halvane
