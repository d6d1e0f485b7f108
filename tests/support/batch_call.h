#pragma once

#include "batch/batch_run.h"

#include <ctime>
#include <sstream>
#include <string>
#include <vector>

namespace halvane::test {

using Args = std::vector<std::string>;

// What a halvane-batch run gave: its exit status and both output streams.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs halvane-batch in this process, without progress output.
inline Outcome batch(const Args& args, const SeedClock& clock = systemTime) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = runBatch(args, out, err, false, clock);
    return {status, out.str(), err.str()};
}

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

// The text after the last `label` up to the line end.
inline std::string after(const std::string& text, const std::string& label) {
    const std::size_t at = text.rfind(label);
    if (at == std::string::npos) {
        return "";
    }
    const std::size_t start = at + label.size();
    return text.substr(start, text.find('\n', start) - start);
}

// The best fitness on a CSV's last line.
inline long long lastBest(const std::string& csv) {
    const std::string last = lines(csv).back();
    const std::size_t from = last.find(',') + 1;
    return std::stoll(last.substr(from, last.find(',', from) - from));
}

} // namespace halvane::test
