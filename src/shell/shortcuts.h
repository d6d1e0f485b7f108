#pragma once

#include <span>

namespace halvane {

// A key that sends a command no menu item sends.
struct Shortcut {
    int command;
    const char* keys;
    const char* meaning;
};

std::span<const Shortcut> commandShortcuts();

} // namespace halvane
