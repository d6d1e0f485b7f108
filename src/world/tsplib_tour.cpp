/*
 * Turns the text of a tour file into lists of zero-based city indices and checks that together
 * they cover the world. The keyword loop and readTours consume the same TsplibText: at
 * TOUR_SECTION the loop hands over, and it resumes wherever the section ended. Failures are
 * recorded in that shared reader, so the closing checks for a missing TYPE, a missing section and
 * an unvisited node run just while nothing has failed.
 */
#include "world/tsplib_tour.h"

#include "world/tsplib_text.h"

#include <algorithm>
#include <set>

namespace halvane {

namespace {

// Every tour of a plan starts from the depot, node 1, so each tour may visit
// it once; any other node lies on one tour only, once.
bool readTours(TsplibText& in, int cities, std::vector<std::vector<int16_t>>& tours) {
    // Holds for each node the number of the last tour that visited it; counting tours from 1
    // leaves 0 free for "not visited yet".
    std::vector<std::size_t> visitedBy(static_cast<std::size_t>(cities), 0); // tour 1, 2, ...
    std::vector<int16_t> tour;
    for (;;) {
        std::string_view value;
        if (!in.nextValue(value, "a node number or -1")) {
            return false;
        }
        int64_t k = 0;
        // With 5 cities, 0, 6 and -2 are refused here, while -1 passes as the end marker.
        if (!parseWhole(value, k) || (k != -1 && (k < 1 || k > cities))) {
            return in.fail("expected a node number from 1 to " + std::to_string(cities) +
                           " or -1, found '" + std::string(value) + "'");
        }
        if (k != -1) {
            const std::size_t number = tours.size() + 1;
            std::size_t& visitor = visitedBy[static_cast<std::size_t>(k - 1)];
            // This check covers the depot too: "1 2 1" fails within tour 1, but "1 2 -1 1 3 -1"
            // passes, because the depot's mark is still 1 when tour 2 reads it.
            if (visitor == number) {
                return in.fail("node " + std::to_string(k) + " appears twice in tour " +
                               std::to_string(number));
            }
            if (visitor != 0 && k != 1) {
                return in.fail("node " + std::to_string(k) + " appears in tour " +
                               std::to_string(visitor) + " and in tour " + std::to_string(number));
            }
            visitor = number;
            tour.push_back(static_cast<int16_t>(k - 1));
            continue;
        }
        // An empty tour at -1 is the extra marker that closes the section, which is valid once at
        // least one tour has been stored.
        if (tour.empty()) {
            return !tours.empty() || in.fail("the TOUR_SECTION holds no tour");
        }
        tours.push_back(std::move(tour));
        // A moved-from vector has no guaranteed content, so it is cleared before the next tour is
        // collected.
        tour.clear();
        if (!in.valueFollows()) {
            return true;
        }
    }
}

// The first city no tour visits; `cities` when the tours visit them all.
int firstUnvisited(const std::vector<std::vector<int16_t>>& tours, int cities) {
    std::vector<bool> visited(static_cast<std::size_t>(cities), false);
    for (const std::vector<int16_t>& tour : tours) {
        for (const int16_t city : tour) {
            visited[static_cast<std::size_t>(city)] = true;
        }
    }
    // When nothing is found, find returns end(), and the difference is then the number of cities.
    return static_cast<int>(std::find(visited.begin(), visited.end(), false) - visited.begin());
}

} // namespace

std::string readTourText(std::string_view text, std::string_view fileName, int cities,
                         std::vector<std::vector<int16_t>>& tours) {
    tours.clear();
    TsplibText in(text, fileName);
    std::set<std::string> seen;
    std::string keyword;
    std::string value;
    while (in.nextKeyword(keyword, value) && keyword != "EOF") {
        if (!seen.insert(keyword).second) {
            in.fail(keyword + " appears twice");
        } else if (keyword == "TYPE" && value != "TOUR") {
            in.fail("TYPE " + value + " is not a tour; a route file has TYPE TOUR");
        } else if (keyword == "DIMENSION") {
            int64_t n = 0;
            if (!parseWhole(value, n) || n != cities) {
                in.fail("the tour is for DIMENSION " + value + ", the world has " +
                        std::to_string(cities) + " cities");
            }
        } else if (keyword == "TOUR_SECTION") {
            // The result can be dropped because a failure stays in the reader, where failed()
            // below sees it.
            readTours(in, cities, tours);
        } else if (keyword != "NAME" && keyword != "COMMENT" && keyword != "TYPE") {
            in.fail(keyword + " does not belong in a tour file");
        }
    }
    if (!in.failed() && !seen.contains("TYPE")) {
        in.fail("the file ends without TYPE");
    }
    if (!in.failed() && tours.empty()) {
        in.fail("the file ends without a TOUR_SECTION");
    }
    if (!in.failed()) {
        const int missing = firstUnvisited(tours, cities);
        if (missing < cities) {
            in.fail("no tour visits node " + std::to_string(missing + 1));
        }
    }
    return in.failure();
}

} // namespace halvane
