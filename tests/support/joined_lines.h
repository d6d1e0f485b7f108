#pragma once

#include <string>
#include <vector>

namespace halvane::test {

// The texts one per line, as a failure message lists faults.
inline std::string joinedLines(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts) {
        joined += text + '\n';
    }
    return joined;
}

} // namespace halvane::test
