#pragma once

#include <string_view>

namespace halvane {

// What --version prints: the program's version, then the build's type,
// compiler, threading library and sanitizers, a line each.
std::string_view versionText();

} // namespace halvane
