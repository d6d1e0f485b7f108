/*
 * Edits the number of cities and the two problem flags of a Setup. The constructor fills the
 * controls from the Setup, and accept() writes them back once the numbers pass the range check.
 * The two find the same control by its number, 11 for the cities, 54 for packing and 55 for
 * routing, so a number changed in one must change in the other.
 */
#include "shell/world_dialog.h"

#include "params/setup.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace halvane {

WorldDialog::WorldDialog(Setup& setup, QWidget* owner)
    : ControlDialog("World", owner), setup_(setup) {
    auto* layout = new QVBoxLayout(this);
    auto* world = new QGroupBox("World", this);
    auto* form = new QFormLayout(world);
    addNumber(*form, 11, "&Cities", static_cast<unsigned>(setup.getCities()), 5, 128,
              "The cities of a new random world, the depot included");
    layout->addWidget(world);

    auto* problem = new QGroupBox("Problem", this);
    auto* checks = new QVBoxLayout(problem);
    addCheck(*checks, 55, "Best &Route", setup.testFlags(flag::ROUTING),
             "Evolve the trucks' routes (ROUTING)");
    addCheck(*checks, 54, "Best &Packing", setup.testFlags(flag::PACKING),
             "Evolve the trucks' loadings (PACKING)");
    layout->addWidget(problem);
    addOkCancel(*layout);
}

void WorldDialog::accept() {
    // Returning before the first write keeps a rejected entry from leaving the Setup half updated.
    if (!numbersInRange()) {
        return;
    }
    checked(54) ? setup_.setFlags(flag::PACKING) : setup_.clearFlags(flag::PACKING);
    checked(55) ? setup_.setFlags(flag::ROUTING) : setup_.clearFlags(flag::ROUTING);
    setup_.setCities(signedNumber(11));
    ControlDialog::accept();
}

} // namespace halvane
