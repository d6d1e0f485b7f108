#include "services/file_text.h"

#include "services/services.h"

#include <array>

namespace halvane {

std::string readToEnd(Services& services) {
    std::string text;
    std::array<char, 4096> chunk;
    std::size_t got = 0;
    while ((got = services.read(chunk.data(), chunk.size())) > 0) {
        text.append(chunk.data(), got);
    }
    return text;
}

} // namespace halvane
