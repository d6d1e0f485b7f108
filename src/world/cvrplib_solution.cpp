/*
 * Reads a solution text in one pass: readSolutionText cuts it into lines and hands them in turn to
 * a SolutionReader, which appends each finished route straight to the caller's `tours`. The length
 * of that list doubles as the route counter, so it is cleared before the reader starts. The first
 * failure ends the loop and becomes the returned text, while routes finished before it stay in
 * `tours`.
 */
#include "world/cvrplib_solution.h"

#include "params/number_scan.h"
#include "world/tsplib_text.h"

namespace halvane {

namespace {

constexpr std::string_view routeLabel = "Route #";
constexpr std::string_view costLabel = "Cost";

// The next blank-separated word of `rest`, taken off its front; empty at the end.
std::string_view nextWord(std::string_view& rest) {
    rest = trimmed(rest);
    std::size_t end = 0;
    while (end < rest.size() && !isBlank(rest[end])) {
        ++end;
    }
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

// Keeps the file name as a view and `tours` as a reference, so both must outlive the reader.
class SolutionReader {
public:
    SolutionReader(std::string_view fileName, int cities, std::vector<std::vector<int16_t>>& tours)
        : fileName_(fileName), cities_(cities), tours_(tours),
          onRoute_(static_cast<std::size_t>(cities), 0) {}

    // One line of the file, counted from 1; false after a failure.
    bool line(std::size_t number, std::string_view text) {
        line_ = number;
        text = trimmed(text);
        if (text.empty()) {
            return true;
        }
        // Blank lines have returned by now, so they may follow the Cost line while a further route
        // or a second Cost may not.
        if (costSeen_) {
            return fail("unexpected '" + std::string(text) + "' after the Cost line");
        }
        if (text.starts_with(routeLabel)) {
            return route(text.substr(routeLabel.size()));
        }
        if (text.starts_with(costLabel)) {
            return cost(text.substr(costLabel.size()));
        }
        return fail("expected 'Route #" + std::to_string(tours_.size() + 1) +
                    ":' or 'Cost', found '" + std::string(text) + "'");
    }

    // A text that is blank throughout, or holds just a Cost line, gets through line() without
    // failing and is caught here.
    bool finish() { return !tours_.empty() || fail("the file holds no route"); }

    int served() const { return served_; }
    const std::string& failure() const { return failure_; }

private:
    bool route(std::string_view text) {
        const std::size_t colon = text.find(':');
        int64_t k = 0;
        const std::size_t expected = tours_.size() + 1;
        // The number must follow the routes already read: with two in `tours_`, "Route #3:" passes
        // and "Route #4:" fails. The missing colon is tested first, because substr with npos would
        // pass the whole line on as the number.
        if (colon == std::string_view::npos || !parseWhole(text.substr(0, colon), k) ||
            k != static_cast<int64_t>(expected)) {
            return fail("expected 'Route #" + std::to_string(expected) + ":', found 'Route #" +
                        std::string(text.substr(0, colon)) + "'");
        }
        // The depot opens the tour, so a size of 1 after the loop means that no customer followed
        // the colon.
        std::vector<int16_t> tour{0};
        std::string_view rest = text.substr(colon + 1);
        for (std::string_view word = nextWord(rest); !word.empty(); word = nextWord(rest)) {
            int64_t c = 0;
            // The range is checked while the value still has 64 bits, before it indexes onRoute_
            // and is narrowed to 16.
            if (!parseWhole(word, c) || c < 1 || c >= cities_) {
                return fail("expected a customer from 1 to " + std::to_string(cities_ - 1) +
                            ", found '" + std::string(word) + "'");
            }
            // Holding the route's number instead of a flag lets the message name the earlier
            // route. A customer repeated within one route is caught too, since the mark is set as
            // soon as the word is read.
            std::size_t& visitor = onRoute_[static_cast<std::size_t>(c)];
            if (visitor != 0) {
                return fail("customer " + std::string(word) + " is on route " +
                            std::to_string(visitor) + " already");
            }
            visitor = expected;
            tour.push_back(static_cast<int16_t>(c));
            ++served_;
        }
        if (tour.size() == 1) {
            return fail("route " + std::to_string(expected) + " serves no customer");
        }
        tours_.push_back(std::move(tour));
        return true;
    }

    bool cost(std::string_view text) {
        double value = 0.0;
        // The value just has to be a number; it is neither kept nor compared with the routes.
        if (!parseReal(trimmed(text), value)) {
            return fail("expected 'Cost' and a number, found 'Cost" + std::string(text) + "'");
        }
        costSeen_ = true;
        return true;
    }

    bool fail(const std::string& what) {
        if (failure_.empty()) {
            failure_ = std::string(fileName_) + ", line " + std::to_string(line_) + ": " + what;
        }
        return false;
    }

    std::string_view fileName_;
    int cities_;
    std::vector<std::vector<int16_t>>& tours_;
    std::vector<std::size_t> onRoute_; // by customer: its route's number, 0 for none yet
    std::size_t line_ = 0;
    int served_ = 0;
    bool costSeen_ = false;
    std::string failure_;
};

} // namespace

bool isSolutionText(std::string_view text) {
    return trimmed(text).starts_with(routeLabel);
}

std::string readSolutionText(std::string_view text, std::string_view fileName, int cities,
                             std::vector<std::vector<int16_t>>& tours, int& served) {
    tours.clear();
    SolutionReader reader(fileName, cities, tours);
    std::size_t number = 0;
    bool read = true;
    while (read && !text.empty()) {
        const std::size_t end = text.find('\n');
        read = reader.line(++number, text.substr(0, end));
        // A last line without a newline gives npos: substr then takes all that is left, and the
        // whole text is removed so that the loop ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    if (read) {
        reader.finish();
    }
    served = reader.served();
    return reader.failure();
}

} // namespace halvane
