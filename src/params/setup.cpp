/*
 * Stores the setup's file name, with the word nofile emptying it.
 */
#include "params/setup.h"

namespace halvane {

void Setup::setFileName(std::string_view name) {
    if (name == "nofile") {
        fileName_.clear();
        return;
    }
    fileName_.assign(name.substr(0, maxFileName));
}

} // namespace halvane
