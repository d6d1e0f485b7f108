#pragma once

#include <string>

namespace halvane {

class Services;

// Everything from the current position of the open file to its end, read
// through the file channel; empty when no file is open.
std::string readToEnd(Services& services);

} // namespace halvane
