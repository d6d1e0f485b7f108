#pragma once

#include "shell/commands.h"

#include <span>

namespace halvane {

// A key that sends a command no menu item sends.
struct Shortcut {
    Command command;
    const char* keys;
    const char* meaning;
};

std::span<const Shortcut> commandShortcuts();

// The key of the worker-thread setting, which is not a command.
inline constexpr const char* threadsKeys = "Ctrl+Shift+T";
inline constexpr const char* threadsMeaning = "Set the number of worker threads";

} // namespace halvane
