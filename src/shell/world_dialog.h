#pragma once

#include "shell/setup_dialog.h"

#include <span>

namespace halvane {

// Cities, and which halves of the problem to solve (template 12).
class WorldDialog : public SetupDialog {
public:
    WorldDialog(Setup& setup, QWidget* owner);

    // Its table, in the order the dialog shows the fields.
    static std::span<const SetupField> fields();
};

} // namespace halvane
