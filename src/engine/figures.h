#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace halvane {

class Population;

// The figures of a population after a generation (genesis made the first):
// halvane-batch's CSV lines and the Python module's history.
struct Figures {
    explicit Figures(const Population& p);

    // The fields of a CSV line, in the order of csvHeader.
    std::string csvFields() const;
    static constexpr std::string_view csvHeader =
        "generation,best,mean,poor,indivs,dupes,temperature";

    int32_t generation;
    int32_t best;
    int32_t mean;
    int32_t poor;
    int32_t indivs; // before the cut to MaxIndividuals
    int32_t dupes;
    double temperature;
};

} // namespace halvane
