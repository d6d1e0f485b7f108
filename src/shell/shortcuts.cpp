/*
 * Keeps the keyboard shortcuts that send commands in one constant table, each with its key and its
 * explanation, and hands it out as a span.
 */
#include "shell/shortcuts.h"

#include <array>

namespace halvane {

namespace {

constexpr std::array shortcuts{
    Shortcut{Command::NewWorld, "Ctrl+N", "New world, as Population / New ..."},
    Shortcut{Command::Nothing, "Ctrl+0", "Nothing"},
    Shortcut{Command::DestroyWorld, "Ctrl+D", "Destroy the world"},
    Shortcut{Command::Disturb, "Ctrl+U", "Disturb the population"},
    Shortcut{Command::RouteFile, "Ctrl+R", "Measure a route file"},
    Shortcut{Command::ReportBest, "Ctrl+B", "Report the best plan's route lengths"},
    Shortcut{Command::Logbook, "Ctrl+L", "Switch LOGBOOK on or off"},
    Shortcut{Command::WriteBest, "Ctrl+E", "Write the best plan to best.txt"},
    Shortcut{Command::WriteTour, "Ctrl+T", "Write the best plan's routes to best.tour"},
};

} // namespace

std::span<const Shortcut> commandShortcuts() {
    // The table has static storage, so the span stays valid while the program runs.
    return shortcuts;
}

} // namespace halvane
