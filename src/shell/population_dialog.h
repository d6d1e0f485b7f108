#pragma once

#include "shell/control_dialog.h"

namespace halvane {

class Setup;

// The number of trucks and their size (template 20).
class PopulationDialog : public ControlDialog {
public:
    PopulationDialog(Setup& setup, QWidget* owner);

    void accept() override;

private:
    Setup& setup_;
};

} // namespace halvane
