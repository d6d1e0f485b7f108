#pragma once

#include <string>

namespace halvane {

// Appends printf-style formatted text; the reports keep the classic formats.
[[gnu::format(printf, 2, 3)]] void appendFormat(std::string& out, const char* format, ...);

} // namespace halvane
