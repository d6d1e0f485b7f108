/*
 * Formats one line that compares a run's start and best fitness.
 */
#include "reports/start_gain.h"

#include "reports/append_format.h"

namespace halvane {

std::string startGainText(int32_t start, int32_t best) {
    std::string text;
    // 64 bits hold the difference of any two int32_t values.
    const int64_t gain = int64_t{start} - best;
    appendFormat(text, "Start plan: %d, best %d, %lld lower", start, best,
                 static_cast<long long>(gain));
    // Avoids a division by zero.
    if (start > 0) {
        appendFormat(text, " (%.2f%%)", 100.0 * double(gain) / double(start));
    }
    return text;
}

} // namespace halvane
