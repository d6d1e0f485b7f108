#pragma once

#include "shell/control_dialog.h"

namespace halvane {

class Setup;

// Cities, and which halves of the problem to solve (template 12).
class WorldDialog : public ControlDialog {
public:
    WorldDialog(Setup& setup, QWidget* owner);

    void accept() override;

private:
    Setup& setup_;
};

} // namespace halvane
