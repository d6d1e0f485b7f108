/*
 * Holds the menu bar as constant tables: an array of entries for each popup, and one array of
 * popups whose spans point into them. mainMenu() hands out a view of that array, and nothing is
 * built or copied at run time.
 */
#include "shell/menu.h"

#include <array>

namespace halvane {

namespace {

// The null text marks a separator; its command is just a value-initialised filler, so test the
// text before using the command.
constexpr MenuItem separator{nullptr, {}};

constexpr std::array worldItems{
    MenuItem{"&Import ...", Command::Import},
    separator,
    MenuItem{"&Load Setup", Command::LoadSetup},
    MenuItem{"&Save Setup", Command::SaveSetup},
};
constexpr std::array populationItems{
    MenuItem{"&New ...", Command::New}, separator, MenuItem{"&Start", Command::Start},
    MenuItem{"S&top", Command::Stop},   separator, MenuItem{"&Parameter", Command::Parameter},
};
constexpr std::array dataItems{
    MenuItem{"&Seed", Command::Seed},
    MenuItem{"Seed &Number ...", Command::SeedNumber},
    MenuItem{"&View ...", Command::View},
};
constexpr std::array windowItems{
    MenuItem{"&Arrange", Command::Arrange},
    MenuItem{"&Convergence", Command::Convergence},
    MenuItem{"&Operator Statistics", Command::OperatorStatistics},
};
constexpr std::array helpItems{MenuItem{"&About ...", Command::About}};

// The spans stay valid because the arrays have static storage. The letter after & is the mnemonic:
// Window takes N, as World already uses W.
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
