/*
 * Holds the main menu as constant tables: each popup refers to an array of items, and mainMenu
 * hands out a view of the popups. The tables are static, so the spans and texts stay valid for the
 * whole run.
 */
#include "shell/menu.h"

#include "shell/commands.h"

#include <array>

namespace halvane {

namespace {

// The null text marks a separator; its command is not read.
constexpr MenuItem separator{nullptr, 0};

constexpr std::array worldItems{
    MenuItem{"&Import ...", command::Import},
    separator,
    MenuItem{"&Load Setup", command::LoadSetup},
    MenuItem{"&Save Setup", command::SaveSetup},
};
constexpr std::array populationItems{
    MenuItem{"&New ...", command::New}, separator, MenuItem{"&Start", command::Start},
    MenuItem{"S&top", command::Stop},   separator, MenuItem{"&Parameter", command::Parameter},
};
constexpr std::array dataItems{
    MenuItem{"&Seed", command::Seed},
    MenuItem{"Seed &Number ...", command::SeedNumber},
    MenuItem{"&View ...", command::View},
};
constexpr std::array windowItems{
    MenuItem{"&Arrange", command::Arrange},
    MenuItem{"&Convergence", command::Convergence},
};
constexpr std::array helpItems{MenuItem{"&About ...", command::About}};

// MainWindow finds World, Data and Window by their positions 0, 2 and 3, so reordering popups
// means changing it too.
constexpr std::array menu{
    MenuPopup{"&World", worldItems, false}, MenuPopup{"&Population", populationItems, false},
    MenuPopup{"&Data", dataItems, false},   MenuPopup{"Wi&ndow", windowItems, false},
    MenuPopup{"&Help", helpItems, true},
};

} // namespace

std::span<const MenuPopup> mainMenu() {
    return menu;
}

} // namespace halvane
