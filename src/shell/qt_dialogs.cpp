#include "shell/qt_dialogs.h"

#include "shell/parameter_dialog.h"
#include "shell/population_dialog.h"
#include "shell/select_file_dialog.h"
#include "shell/world_dialog.h"

namespace halvane {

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

} // namespace halvane
