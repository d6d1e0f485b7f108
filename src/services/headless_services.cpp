/*
 * Answers the core's messages without a user: each text is stored or printed, and no call waits
 * for input.
 */
#include "services/headless_services.h"

#include <cstdio>
#include <cstdlib>

namespace halvane {

void HeadlessServices::fatal(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    std::exit(1);
}

bool HeadlessServices::warning(const std::string& text) {
    lastWarning_ = text;
    return warningAnswer_;
}

void HeadlessServices::information(const std::string& text) {
    sink_ += text;
    sink_ += '\n';
}

std::string HeadlessServices::takeInformation() {
    std::string taken;
    // The swap empties the sink, so the next take starts with later texts.
    taken.swap(sink_);
    return taken;
}

} // namespace halvane
