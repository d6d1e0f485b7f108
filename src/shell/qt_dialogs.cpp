/*
 * Runs each setup dialog on the stack as a child of the main window and reports whether it was
 * accepted.
 */
#include "shell/qt_dialogs.h"

#include "shell/parameter_dialog.h"
#include "shell/population_dialog.h"
#include "shell/recent_worlds.h"
#include "shell/select_file_dialog.h"
#include "shell/world_dialog.h"

#include <QDir>

namespace halvane {

// exec returns 1, QDialog::Accepted, for OK; anything else counts as cancelled.
bool QtDialogs::worldDialog(Setup& setup) {
    return WorldDialog(setup, &owner_).exec() == 1;
}

bool QtDialogs::populationDialog(Setup& setup) {
    return PopulationDialog(setup, &owner_).exec() == 1;
}

bool QtDialogs::parameterDialog(Setup& setup) {
    return ParameterDialog(setup, &owner_).exec() == 1;
}

bool QtDialogs::selectFileDialog(Setup& setup) {
    return SelectFileDialog(setup, &owner_).exec() == 1;
}

bool QtDialogs::selectWorldFile(Setup& setup) {
    SelectFileDialog dialog(
        setup, &owner_,
        {{"World files (*.tsp *.vrp *.txt)", {"*.tsp", "*.vrp", "*.txt"}}, {"All files (*)", {}}},
        recent::importFolder());
    // Cancelling leaves the remembered folder as it was.
    if (dialog.exec() != 1) {
        return false;
    }
    // Stores the process's current directory as it stands after the dialog has closed.
    recent::setImportFolder(QDir::currentPath());
    return true;
}

} // namespace halvane
