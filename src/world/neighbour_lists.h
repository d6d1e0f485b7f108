#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace halvane {

class World;

// For every city its nearest cities by the world's distances (ties by the
// lower number), nearest first. The granular moves link a city only to these.
class NeighbourLists {
public:
    NeighbourLists(const World& world, int count);

    int count() const { return count_; }
    // The city's count() nearest, nearest first.
    std::span<const int16_t> nearest(int16_t city) const {
        const auto k = static_cast<std::size_t>(count_);
        return {lists_.data() + static_cast<std::size_t>(city) * k, k};
    }
    int16_t neighbour(int16_t city, int k) const {
        return nearest(city)[static_cast<std::size_t>(k)];
    }
    // The marks as a value that a hot loop keeps at hand: bit b of row a
    // says whether b is one of a's nearest, each row 2^shift words long, so
    // that a test takes no multiply and no load of where the rows lie.
    class Marks {
    public:
        Marks(const uint64_t* rows, unsigned shift) : rows_(rows), shift_(shift) {}
        // Cities widened to full words up front: a city kept as 16 bits and
        // read back whole stalls the bit test.
        bool near(int a, int b) const {
            const auto row = static_cast<std::size_t>(a);
            const auto column = static_cast<std::size_t>(b);
            return ((rows_[(row << shift_) + column / 64] >> (column % 64)) & 1U) != 0;
        }

    private:
        const uint64_t* rows_;
        unsigned shift_;
    };
    Marks marks() const { return {marks_.data(), shift_}; }
    // Whether b is one of a's nearest.
    bool near(int16_t a, int16_t b) const { return marks().near(a, b); }

private:
    int count_;
    // count_ cities per city, row by row.
    std::vector<int16_t> lists_;
    // The rows of marks(), each 2^shift_ words long.
    unsigned shift_ = 0;
    std::vector<uint64_t> marks_;
};

} // namespace halvane
