#pragma once

#include "shell/control_dialog.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace halvane {

class Setup;

// Picks a file of the current directory for the FileName of the Setup
// (template 7). The list (8) holds the files, hidden ones included, then the
// way up and the subdirectories in brackets; a double-click on a directory
// changes into it. Field 53 shows the current directory.
class SelectFileDialog : public ControlDialog {
public:
    SelectFileDialog(Setup& setup, QWidget* owner);

    void accept() override;

private:
    void fillControls();
    void enter(const QListWidgetItem& item);

    Setup& setup_;
    QLineEdit* name_;
    QListWidget* list_;
    QLineEdit* directory_;
};

} // namespace halvane
