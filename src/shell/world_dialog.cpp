/*
 * Sets up the dialog for the size of the world and the halves of the problem to solve. A constant
 * table describes its fields; the constructor hands it to SetupDialog, then adds the frames and
 * the OK and Cancel buttons to the layout.
 */
#include "shell/world_dialog.h"

#include "params/setup.h"

#include <QVBoxLayout>

#include <array>

namespace halvane {

namespace {

// The values follow the order of the titles in worldFrames.
enum Frame { WorldFrame, ProblemFrame };

constexpr std::array worldFields{
    field::number<&Setup::getCities, &Setup::setCities>(
        11, WorldFrame, "&Cities", "Cities",
        "The cities of a new random world, the depot included"),
    field::check(55, ProblemFrame, "Best &Route", flag::ROUTING,
                 "Evolve the trucks' routes (ROUTING)"),
    field::check(54, ProblemFrame, "Best &Packing", flag::PACKING,
                 "Evolve the trucks' loadings (PACKING)"),
};

constexpr std::array<SetupFrame, 2> worldFrames{{{"World"}, {"Problem"}}};

} // namespace

WorldDialog::WorldDialog(Setup& setup, QWidget* owner)
    : SetupDialog("World", setup, worldFields, owner) {
    auto* layout = new QVBoxLayout(this);
    addFrames(*layout, worldFrames);
    addOkCancel(*layout);
}

std::span<const SetupField> WorldDialog::fields() {
    return worldFields;
}

} // namespace halvane
