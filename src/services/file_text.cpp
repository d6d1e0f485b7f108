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

bool writeWholeFile(Services& services, const std::string& name, std::string_view text) {
    if (!services.create(name)) {
        return false;
    }
    const bool written = services.write(text.data(), text.size()) == text.size();
    return services.close() == 0 && written;
}

} // namespace halvane
