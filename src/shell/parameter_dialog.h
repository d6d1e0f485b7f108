#pragma once

#include "shell/control_dialog.h"

namespace halvane {

class Setup;

// The operator rates, the population size, 2-Opt and Sex (template 85).
class ParameterDialog : public ControlDialog {
public:
    ParameterDialog(Setup& setup, QWidget* owner);

    void accept() override;

private:
    Setup& setup_;
};

} // namespace halvane
