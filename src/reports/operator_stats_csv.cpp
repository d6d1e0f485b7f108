/*
 * Renders the operators' figures as CSV: the shared header, then one line per row, with the counts
 * in the header's column order and the time from millisecondsText.
 */
#include "reports/operator_stats_csv.h"

#include "engine/operator_stats.h"

#include <cstdio>

namespace halvane {

std::string millisecondsText(const UseRow& row) {
    char text[32];
    // Nanoseconds over 1e6 give milliseconds: 1234567 is printed as 1.235.
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(row.counts.nanoseconds) / 1e6);
    return text;
}

std::string operatorStatsCsv(const OperatorStats& stats) {
    std::string text(operatorStatsHeader);
    text += '\n';
    for (const UseRow& row : stats.rows()) {
        text.append(row.name).append(",").append(row.kind);
        for (const int64_t count :
             {row.counts.applications, row.counts.childImprovements, row.counts.bestImprovements}) {
            text += ',' + std::to_string(count);
        }
        text += ',' + millisecondsText(row) + '\n';
    }
    return text;
}

} // namespace halvane
