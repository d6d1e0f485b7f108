#pragma once

#include <string>
#include <string_view>

namespace halvane {

class OperatorStats;
struct UseRow;

inline constexpr std::string_view operatorStatsHeader =
    "name,kind,applications,child_improvements,best_improvements,milliseconds";

// The row's time in milliseconds, three decimals.
std::string millisecondsText(const UseRow& row);

// The header line, then a line for every operator and move in OperatorStats::rows() order.
std::string operatorStatsCsv(const OperatorStats& stats);

} // namespace halvane
