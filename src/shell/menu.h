#pragma once

#include "shell/commands.h"

#include <span>

namespace halvane {

// One menu entry; a separator has no text.
struct MenuItem {
    const char* text;
    Command command;
};

struct MenuPopup {
    const char* title;
    std::span<const MenuItem> items;
    // Help sits at the right end of the menu bar.
    bool atRightEnd;
};

// The main window's menu (resource 15), popups in bar order.
std::span<const MenuPopup> mainMenu();

} // namespace halvane
