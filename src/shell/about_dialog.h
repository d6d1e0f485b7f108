#pragma once

#include "shell/control_dialog.h"

namespace halvane {

// What the program is, with its keyboard shortcuts (template 5). OK and
// Cancel both end it with 1.
class AboutDialog : public ControlDialog {
public:
    explicit AboutDialog(QWidget* owner);

    void reject() override;
};

} // namespace halvane
