#pragma once

#include <string>
#include <string_view>

namespace halvane {

class Services;

// Everything from the current position of the open file to its end, read
// through the file channel; empty when no file is open.
std::string readToEnd(Services& services);

// Replaces the named file with the text through the file channel. False when
// the file could not be created or written whole; the previous file is then
// left as it was.
bool writeWholeFile(Services& services, const std::string& name, std::string_view text);

} // namespace halvane
