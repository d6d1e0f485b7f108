/*
 * Writes a plan's routes as CVRPLIB solution text, reading each tour round from its depot, and
 * sums the tour lengths for the closing cost line.
 */
#include "reports/solution_export.h"

#include "plan/individual.h"
#include "reports/append_format.h"

#include <algorithm>

namespace halvane {

std::string solutionFileText(const Individual& plan) {
    std::string text;
    int64_t cost = 0;
    int written = 0;
    for (int t = 0; t < plan.tourCount(); ++t) {
        const Tour& tour = plan.tour(t);
        cost += tour.length;
        const auto first = tour.cities.begin();
        const auto last = first + tour.cityCount;
        const auto depot = std::find(first, last, int16_t{0});
        const auto start = depot == last ? first : depot;
        std::string customers;
        for (auto at = start; at != last; ++at) {
            if (*at != 0) {
                appendFormat(customers, " %d", *at);
            }
        }
        // The cities ahead of the depot come last: 3 0 5 7 is written as 5 7 3. None of them is 0,
        // since start is the first depot found.
        for (auto at = first; at != start; ++at) {
            appendFormat(customers, " %d", *at);
        }
        if (!customers.empty()) {
            appendFormat(text, "Route #%d:%s\n", ++written, customers.c_str());
        }
    }
    appendFormat(text, "Cost %lld\n", static_cast<long long>(cost));
    return text;
}

} // namespace halvane
