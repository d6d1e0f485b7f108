#pragma once

#include "shell/control_dialog.h"

#include <QDir>
#include <QStringList>

#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace halvane {

class Setup;

// A kind of file the Select File dialog can list: its name and its patterns.
struct FileFilter {
    QString name;
    QStringList patterns;
};

// Picks a file for the FileName of the Setup (template 7). The list (8) holds
// the files, hidden ones included, then the way up and the subdirectories in
// brackets; a double-click on a directory changes into it, and makes it the
// current directory. Field 53 shows the directory listed. With filters, a
// box below the list ("filter") chooses which files are listed, the first
// filter at the start; a folder given shows that one in place of the current
// directory, which becomes current when a file of it is chosen.
class SelectFileDialog : public ControlDialog {
public:
    SelectFileDialog(Setup& setup, QWidget* owner, std::vector<FileFilter> filters = {},
                     const QString& folder = {});

    void accept() override;

private:
    void fillControls();
    void enter(const QListWidgetItem& item);

    Setup& setup_;
    std::vector<FileFilter> filters_;
    QDir folder_;
    QLineEdit* name_;
    QListWidget* list_;
    QLineEdit* directory_;
    QComboBox* filter_ = nullptr;
};

} // namespace halvane
