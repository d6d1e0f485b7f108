/*
 * Parses numbers and words out of NUL-terminated text through a cursor the caller owns. The scans
 * advance a local pointer, or take the end that strtod reports, and write the caller's cursor only
 * on success, so after a failure another scan can be tried from the same place. A NUL is neither
 * blank nor digit, which is what ends the loops that have no length to go by.
 */
#include "params/number_scan.h"

#include <cmath>
#include <cstdlib>

namespace halvane {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

namespace {

const char* skipBlanks(const char* p) {
    while (isBlank(*p)) {
        ++p;
    }
    return p;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<int32_t> scanInteger(const char*& cursor) {
    const char* p = skipBlanks(cursor);
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') {
        ++p;
    }
    if (!isDigit(*p)) {
        return std::nullopt;
    }
    // Accumulated as a magnitude so that -2147483648 scans as well.
    int64_t magnitude = 0;
    for (; isDigit(*p); ++p) {
        magnitude = magnitude * 10 + (*p - '0');
        // Checked after each digit, so the magnitude is at most 2147483648 before the next
        // multiplication and cannot overflow 64 bits, however long the digit run.
        if (magnitude > int64_t{INT32_MAX} + 1) {
            return std::nullopt;
        }
    }
    const int64_t value = negative ? -magnitude : magnitude;
    // A magnitude of 2147483648 passes the loop but is valid only with a minus sign: "-2147483648"
    // scans, "2147483648" does not.
    if (value > INT32_MAX) {
        return std::nullopt;
    }
    cursor = p;
    return static_cast<int32_t>(value);
}

std::optional<double> scanReal(const char*& cursor) {
    char* end = nullptr;
    const double value = std::strtod(cursor, &end);
    // An unmoved end means strtod found no number; a value too large, such as "1e999", comes back
    // infinite and is refused too.
    if (end == cursor || !std::isfinite(value)) {
        return std::nullopt;
    }
    cursor = end;
    return value;
}

std::optional<std::string_view> scanWord(const char*& cursor, std::size_t maxLength) {
    const char* start = skipBlanks(cursor);
    const char* p = start;
    // A longer run is cut rather than refused: its remaining characters stay at the cursor and
    // start the next scan.
    while (*p != '\0' && !isBlank(*p) && static_cast<std::size_t>(p - start) < maxLength) {
        ++p;
    }
    if (p == start) {
        return std::nullopt;
    }
    cursor = p;
    return std::string_view(start, static_cast<std::size_t>(p - start));
}

} // namespace halvane
