#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace halvane {

// zlib's deflate at its fastest level, which shrinks a run's state several
// times in a few milliseconds per megabyte.
std::string compressed(std::string_view bytes);
// The bytes again, given how many there were; nothing when the data is not
// deflate's or holds another count.
std::optional<std::string> decompressed(std::string_view data, uint64_t size);
// zlib's CRC-32 of the bytes.
uint32_t checksum(std::string_view bytes);

} // namespace halvane
