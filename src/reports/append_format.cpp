/*
 * Appends formatted text in two passes: the first measures it, the second writes it straight into
 * the grown string.
 */
#include "reports/append_format.h"

#include <cstdarg>
#include <cstdio>

namespace halvane {

void appendFormat(std::string& out, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::va_list measure;
    // Each pass uses up its argument list, so measuring works on a copy.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length > 0) {
        const std::size_t start = out.size();
        // The extra byte holds the terminating null, which the last resize cuts off again.
        out.resize(start + static_cast<std::size_t>(length) + 1);
        std::vsnprintf(out.data() + start, static_cast<std::size_t>(length) + 1, format, args);
        out.resize(start + static_cast<std::size_t>(length));
    }
    va_end(args);
}

} // namespace halvane
