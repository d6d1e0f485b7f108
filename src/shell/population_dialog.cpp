/*
 * Edits the number of trucks and the size of their loading space in a Setup. The constructor shows
 * the current values, and accept() writes them back by the same ids once they are in range. The
 * three sizes depend on the PACKING flag, which both methods test: without it the fields are
 * disabled and left unwritten.
 */
#include "shell/population_dialog.h"

#include "params/setup.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace halvane {

namespace {

// Sizes are never negative: the dialog shows them unsigned.
unsigned shown(int16_t v) {
    // Going through uint16_t keeps the result within 0 to 65535: 300 stays 300, while a value of
    // -1 would appear as 65535 and not as 4294967295.
    return static_cast<uint16_t>(v);
}

} // namespace

PopulationDialog::PopulationDialog(Setup& setup, QWidget* owner)
    : ControlDialog("Population", owner), setup_(setup) {
    auto* layout = new QVBoxLayout(this);
    auto* truck = new QGroupBox("Truck", this);
    auto* form = new QFormLayout(truck);
    const Triple& size = setup.getTruckSize();
    addNumber(*form, 37, "Number", shown(setup.getTrucks()), 1, 4,
              "The trucks; each needs two cities besides the depot");
    // 32767 is the largest int16_t, so a size accepted here fits the signed type it is stored in.
    addNumber(*form, 56, "X-Size", shown(size.x), 1, 32767, "The trucks' loading space: length");
    addNumber(*form, 57, "Y-Size", shown(size.y), 1, 32767, "The trucks' loading space: width");
    addNumber(*form, 58, "Z-Size", shown(size.z), 1, 32767, "The trucks' loading space: height");
    // Without PACKING nothing is loaded: the sizes stay as they are.
    for (const int id : {56, 57, 58}) {
        control<QWidget>(id)->setEnabled(setup.testFlags(flag::PACKING));
    }
    layout->addWidget(truck);
    addOkCancel(*layout);
}

void PopulationDialog::accept() {
    if (!numbersInRange()) {
        return;
    }
    setup_.setTrucks(signedNumber(37));
    if (setup_.testFlags(flag::PACKING)) {
        setup_.setTruckSize({signedNumber(56), signedNumber(57), signedNumber(58)});
    }
    ControlDialog::accept();
}

} // namespace halvane
