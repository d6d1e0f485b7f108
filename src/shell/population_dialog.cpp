#include "shell/population_dialog.h"

#include "params/setup.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace halvane {

namespace {

// Sizes are never negative: the dialog shows them unsigned.
unsigned shown(int16_t v) {
    return static_cast<uint16_t>(v);
}

} // namespace

PopulationDialog::PopulationDialog(Setup& setup, QWidget* owner)
    : ControlDialog("Population", owner), setup_(setup) {
    auto* layout = new QVBoxLayout(this);
    auto* truck = new QGroupBox("Truck", this);
    auto* form = new QFormLayout(truck);
    const Triple& size = setup.getTruckSize();
    addNumber(*form, 37, "Number", shown(setup.getTrucks()));
    addNumber(*form, 56, "X-Size", shown(size.x));
    addNumber(*form, 57, "Y-Size", shown(size.y));
    addNumber(*form, 58, "Z-Size", shown(size.z));
    layout->addWidget(truck);
    addOkCancel(*layout);
}

void PopulationDialog::accept() {
    setup_.setTrucks(signedNumber(37));
    setup_.setTruckSize({signedNumber(56), signedNumber(57), signedNumber(58)});
    ControlDialog::accept();
}

} // namespace halvane
