#pragma once

#include "shell/setup_dialog.h"

#include <span>

namespace halvane {

// The operator rates, the population size, 2-Opt and Sex (template 85).
class ParameterDialog : public SetupDialog {
public:
    ParameterDialog(Setup& setup, QWidget* owner);

    // Its table, in the order the dialog shows the fields.
    static std::span<const SetupField> fields();
};

} // namespace halvane
