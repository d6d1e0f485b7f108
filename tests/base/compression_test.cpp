#include "base/compression.h"

#include <gtest/gtest.h>

#include <string>

namespace halvane {
namespace {

// What is compressed comes back whole, and only with its own size; a size
// past what deflate can expand to is refused before anything is allocated.
TEST(Compression, BytesComeBackOnlyWithTheirOwnSize) {
    const std::string bytes = std::string(5000, 'a') + "halvane" + std::string(300, '\0');
    const std::string data = compressed(bytes);
    ASSERT_LT(data.size(), bytes.size());
    EXPECT_EQ(decompressed(data, bytes.size()), bytes);
    EXPECT_EQ(decompressed(data, bytes.size() - 1), std::nullopt);
    EXPECT_EQ(decompressed(data, bytes.size() + 1), std::nullopt);
    EXPECT_EQ(decompressed(data, uint64_t{1} << 33), std::nullopt);
    EXPECT_EQ(decompressed(data.substr(0, data.size() / 2), bytes.size()), std::nullopt);
}

} // namespace
} // namespace halvane
