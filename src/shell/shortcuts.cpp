/*
 * Holds a fixed table that pairs commands with their keys and a description, and hands it out as a
 * read-only view.
 */
#include "shell/shortcuts.h"

#include "shell/commands.h"

#include <array>

namespace halvane {

namespace {

// The array's size is deduced, so a new row reaches the callers without any other change here.
constexpr std::array shortcuts{
    Shortcut{command::NewWorld, "Ctrl+N", "New world, as Population / New ..."},
    Shortcut{command::Nothing, "Ctrl+0", "Nothing"},
    Shortcut{command::DestroyWorld, "Ctrl+D", "Destroy the world"},
    Shortcut{command::Disturb, "Ctrl+U", "Disturb the population"},
    Shortcut{command::RouteFile, "Ctrl+R", "Measure a route file"},
    Shortcut{command::ReportBest, "Ctrl+B", "Report the best plan's route lengths"},
    Shortcut{command::Logbook, "Ctrl+L", "Switch LOGBOOK on or off"},
    Shortcut{command::WriteBest, "Ctrl+E", "Write the best plan to best.txt"},
};

} // namespace

// The span points into a table with static storage, so it stays valid for the whole run of the
// program.
std::span<const Shortcut> commandShortcuts() {
    return shortcuts;
}

} // namespace halvane
