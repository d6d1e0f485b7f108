#pragma once

#include "shell/control_dialog.h"
#include "shell/setup_field.h"

#include <span>

class QBoxLayout;
class QFormLayout;

namespace halvane {

class Setup;

// A group box of a Setup dialog; with `stretch` its fields keep to its top.
struct SetupFrame {
    const char* title;
    bool stretch = false;
};

// A dialog that edits the Setup through a table of fields: it opens with the
// Setup's values, and OK stores every field through the table once each
// enabled number is in its range.
class SetupDialog : public ControlDialog {
public:
    void accept() override;

protected:
    SetupDialog(const QString& caption, Setup& setup, std::span<const SetupField> fields,
                QWidget* owner);

    // One group box per frame, added to the layout: a frame of numbers only
    // is a form; any other is a column where each run of numbers is a form
    // and check boxes stand one below another.
    void addFrames(QBoxLayout& layout, std::span<const SetupFrame> frames);

private:
    // An edit field with its label and tooltip, taking whole numbers in the field's range.
    void addNumber(QFormLayout& form, const SetupField& field);
    void addCheck(QBoxLayout& layout, const SetupField& field);

    Setup& setup_;
    std::span<const SetupField> fields_;
};

} // namespace halvane
