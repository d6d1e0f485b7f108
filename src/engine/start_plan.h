#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace halvane {

class Individual;

// A plan given to start a run from (a loading plan, a TSPLIB tour or a
// CVRPLIB solution, by its text): genesis makes it the first member of the
// first population, in place of the random plan, or under Savings the savings
// plan, made there, after every member was made with its draws as without it.
class StartPlan {
public:
    StartPlan(std::string text, std::string fileName)
        : text_(std::move(text)), fileName_(std::move(fileName)) {}

    // Reads the plan for the member's world and makes the member that plan.
    // When it does not fit, the member stays as it was and failure() says why.
    void place(Individual& member);

    const std::string& fileName() const { return fileName_; }
    // Why the plan was refused, naming the file; empty once placed.
    const std::string& failure() const { return failure_; }
    // The member's fitness as the first step evaluates it; absent until placed.
    std::optional<int32_t> fitness() const { return fitness_; }

private:
    std::string text_;
    std::string fileName_;
    std::string failure_;
    std::optional<int32_t> fitness_;
};

} // namespace halvane
