/*
 * Builds the dialog for the number and size of the trucks from a constant table, in the same way
 * as ParameterDialog: the table goes to SetupDialog, and the constructor only arranges the frame
 * and the buttons.
 */
#include "shell/population_dialog.h"

#include "params/setup.h"

#include <QVBoxLayout>

#include <array>

namespace halvane {

namespace {

// The only frame has the value 0, its position in populationFrames.
enum Frame { TruckFrame };

// Without PACKING nothing is loaded: the sizes stay as they are.
constexpr std::array populationFields{
    field::number<&Setup::getTrucks, &Setup::setTrucks>(
        37, TruckFrame, "Number", "Trucks", "The trucks; each needs two cities besides the depot"),
    field::number<&Setup::getFleet, &Setup::setFleet>(
        38, TruckFrame, "Fleet", "Fleet",
        "Fleet: the trucks of a fleet in place of Number (0 = Number's trucks, or an imported "
        "file's fleet); a truck of a fleet may stay empty or serve a single city"),
    field::number<&Setup::getCargoVolume, &Setup::setCargoVolume>(
        39, TruckFrame, "Volume", "CargoVolume",
        "CargoVolume: 1 = with masses and without PACKING, a truck also carries packs of at most "
        "its loading space's volume; a city whose packs go past it is left behind, as past the "
        "mass capacity (from the next New)"),
    field::truckEdge<&Triple::x>(56, TruckFrame, "X-Size", "The trucks' loading space: length"),
    field::truckEdge<&Triple::y>(57, TruckFrame, "Y-Size", "The trucks' loading space: width"),
    field::truckEdge<&Triple::z>(58, TruckFrame, "Z-Size", "The trucks' loading space: height"),
};

// The braces belong, from the outside in, to std::array, to the array inside it and to the one
// SetupFrame.
constexpr std::array<SetupFrame, 1> populationFrames{{{"Truck"}}};

} // namespace

// With a single frame, the frame and the buttons share one vertical layout, the buttons added last
// and so below.
PopulationDialog::PopulationDialog(Setup& setup, QWidget* owner)
    : SetupDialog("Population", setup, populationFields, owner) {
    auto* layout = new QVBoxLayout(this);
    addFrames(*layout, populationFrames);
    addOkCancel(*layout);
}

// The span refers to static storage and stays valid after any dialog is gone.
std::span<const SetupField> PopulationDialog::fields() {
    return populationFields;
}

} // namespace halvane
