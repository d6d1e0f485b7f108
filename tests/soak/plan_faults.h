#pragma once

#include <string>
#include <vector>

namespace halvane {
class Population;
}

namespace halvane::soak {

// What is wrong with the survivors of a population, one text per fault; empty
// when every plan is valid, every stored fitness is what a fresh evaluation of
// a copy gives and, when `sorted` is asked for, the survivors are in ranking
// order.
std::vector<std::string> populationFaults(const Population& population, bool sorted);

} // namespace halvane::soak
