#pragma once

#include "shell/setup_dialog.h"

#include <span>

namespace halvane {

// The number of trucks and their size (template 20).
class PopulationDialog : public SetupDialog {
public:
    PopulationDialog(Setup& setup, QWidget* owner);

    // Its table, in the order the dialog shows the fields.
    static std::span<const SetupField> fields();
};

} // namespace halvane
