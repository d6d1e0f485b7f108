/*
 * Stores bits as one byte each and holds the two bounds checks, take() and count(), that keep the
 * reader inside its bytes.
 */
#include "base/binary_stream.h"

namespace halvane {

void BinaryWriter::putBits(const std::vector<bool>& bits) {
    put(static_cast<uint64_t>(bits.size()));
    for (const bool bit : bits) {
        put(static_cast<uint8_t>(bit));
    }
}

void BinaryReader::getBits(std::vector<bool>& bits) {
    bits.assign(count(1), false);
    for (std::size_t i = 0; i < bits.size(); ++i) {
        bits[i] = get<uint8_t>() != 0;
    }
}

std::string BinaryReader::getText() {
    std::vector<char> text;
    getList(text);
    return {text.begin(), text.end()};
}

bool BinaryReader::take(std::size_t n) {
    if (failed_ || bytes_.size() - at_ < n) {
        failed_ = true;
        return false;
    }
    at_ += n;
    return true;
}

std::size_t BinaryReader::count(std::size_t size) {
    const auto n = get<uint64_t>();
    // Divides because n * size could wrap for a damaged count: 20 bytes left hold at most 2 items
    // of 8.
    if (failed_ || n > (bytes_.size() - at_) / size) {
        failed_ = true;
        return 0;
    }
    return static_cast<std::size_t>(n);
}

} // namespace halvane
