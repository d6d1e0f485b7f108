#pragma once

#include <optional>
#include <string>
#include <vector>

namespace halvane {

class World;

// One line of the figures form: what is measured, and its value with its unit.
struct Figure {
    std::string label;
    std::string value;

    friend bool operator==(const Figure&, const Figure&) = default;
};

// The best population's figures spelled out: generation, best, mean and
// poorest fitness, diversity, the time spent running, generations per second
// and the gap to a best-known value. Before genesis every value is "-".
std::vector<Figure> runFigures(const World& world, double seconds, double rate,
                               std::optional<double> bestKnown);

} // namespace halvane
