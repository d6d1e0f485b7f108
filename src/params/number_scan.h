#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace halvane {

// Scanning of numbers in user-written text, in the manner of scanf's "%d" and
// "%lf": leading white space (line breaks included) is skipped and the scan
// stops after the number. The text must be terminated by a NUL character. On
// success the cursor moves past the number; on failure it stays where it was.

bool isBlank(char c);
// The text without its leading and trailing white space.
std::string_view trimmed(std::string_view s);

// An optionally signed decimal integer that fits in 32 bits.
std::optional<int32_t> scanInteger(const char*& cursor);

// A floating-point number in any form strtod accepts; infinities and NaN do not
// scan, so no parameter or coordinate can become one.
std::optional<double> scanReal(const char*& cursor);

// The next run of at most maxLength characters other than white space.
std::optional<std::string_view> scanWord(const char*& cursor, std::size_t maxLength);

} // namespace halvane
