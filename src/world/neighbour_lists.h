#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace halvane {

class World;

// For every city its nearest cities by the world's distances (ties by the
// lower number), nearest first. The granular moves link a city only to these.
class NeighbourLists {
public:
    NeighbourLists(const World& world, int count);

    int count() const { return count_; }
    int16_t neighbour(int16_t city, int k) const {
        return lists_[static_cast<std::size_t>(city) * static_cast<std::size_t>(count_) +
                      static_cast<std::size_t>(k)];
    }
    // Whether b is one of a's nearest.
    bool near(int16_t a, int16_t b) const {
        const std::size_t word =
            static_cast<std::size_t>(a) * words_ + static_cast<std::size_t>(b) / 64;
        return ((marks_[word] >> (static_cast<unsigned>(b) % 64)) & 1U) != 0;
    }

private:
    int count_;
    // count_ cities per city, row by row.
    std::vector<int16_t> lists_;
    // A row of bits per city, words_ words long: bit b of row a says near(a, b).
    std::size_t words_ = 0;
    std::vector<uint64_t> marks_;
};

} // namespace halvane
