#include "shell/population_dialog.h"

#include "params/setup.h"

#include <QVBoxLayout>

#include <array>

namespace halvane {

namespace {

enum Frame { TruckFrame };

// Without PACKING nothing is loaded: the sizes stay as they are.
constexpr std::array populationFields{
    field::number<&Setup::getTrucks, &Setup::setTrucks>(
        37, TruckFrame, "Number", "Trucks", "The trucks; each needs two cities besides the depot"),
    field::truckEdge<&Triple::x>(56, TruckFrame, "X-Size", "The trucks' loading space: length"),
    field::truckEdge<&Triple::y>(57, TruckFrame, "Y-Size", "The trucks' loading space: width"),
    field::truckEdge<&Triple::z>(58, TruckFrame, "Z-Size", "The trucks' loading space: height"),
};

constexpr std::array<SetupFrame, 1> populationFrames{{{"Truck"}}};

} // namespace

PopulationDialog::PopulationDialog(Setup& setup, QWidget* owner)
    : SetupDialog("Population", setup, populationFields, owner) {
    auto* layout = new QVBoxLayout(this);
    addFrames(*layout, populationFrames);
    addOkCancel(*layout);
}

std::span<const SetupField> PopulationDialog::fields() {
    return populationFields;
}

} // namespace halvane
