/*
 * Wraps zlib for whole buffers. The compressed data does not carry the original length, so the
 * caller keeps that count and hands it to decompressed(), which refuses any other.
 */
#include "base/compression.h"

#include <zlib.h>

namespace halvane {

namespace {

const Bytef* bytesOf(std::string_view text) {
    return reinterpret_cast<const Bytef*>(text.data());
}

} // namespace

std::string compressed(std::string_view bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string data(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(data.data()), &size, bytesOf(bytes),
                  static_cast<uLong>(bytes.size()), Z_BEST_SPEED) != Z_OK) {
        // Empty means failure without ambiguity, since even empty input deflates to a few bytes.
        return {};
    }
    // compress2 has replaced the upper bound in size with the real length.
    data.resize(size);
    return data;
}

std::optional<std::string> decompressed(std::string_view data, uint64_t size) {
    // Deflate expands by at most about 1032 to 1, so a larger count is damage,
    // not a request to allocate.
    if (size > uint64_t{1032} * data.size() + 64) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    uLongf written = static_cast<uLongf>(size);
    if (uncompress(reinterpret_cast<Bytef*>(bytes.data()), &written, bytesOf(data),
                   static_cast<uLong>(data.size())) != Z_OK ||
        written != size) {
        return std::nullopt;
    }
    return bytes;
}

uint32_t checksum(std::string_view bytes) {
    return static_cast<uint32_t>(crc32_z(crc32_z(0L, Z_NULL, 0), bytesOf(bytes), bytes.size()));
}

} // namespace halvane
