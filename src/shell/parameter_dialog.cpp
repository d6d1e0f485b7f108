#include "shell/parameter_dialog.h"

#include "params/setup.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

namespace halvane {

ParameterDialog::ParameterDialog(Setup& setup, QWidget* owner)
    : ControlDialog("Parameter", owner), setup_(setup) {
    auto* layout = new QVBoxLayout(this);
    auto* frames = new QHBoxLayout;

    auto* route = new QGroupBox("Route", this);
    auto* routeColumn = new QVBoxLayout(route);
    auto* routeForm = new QFormLayout;
    addNumber(*routeForm, 23, "Trans.", setup.getTranslocation());
    addNumber(*routeForm, 24, "Invers.", setup.getInversion());
    addNumber(*routeForm, 25, "PMX", setup.getPMX());
    addNumber(*routeForm, 26, "Order", setup.getOrder());
    addNumber(*routeForm, 27, "Cyclic", setup.getCyclic());
    addNumber(*routeForm, 94, "Neighb.", static_cast<unsigned>(setup.getNeighbours()));
    control<QWidget>(94)->setToolTip(
        "Neighbours: the nearest cities a granular move links a city to");
    routeColumn->addLayout(routeForm);
    addCheck(*routeColumn, 49, "2-Opt", setup.testFlags(flag::TWOOPT));
    addCheck(*routeColumn, 92, "Cross", setup.testFlags(flag::CROSSOPT));
    control<QWidget>(92)->setToolTip("CROSSOPT: with two or more trucks, move and exchange cities, "
                                     "runs and route tails between trucks to a local optimum");
    addCheck(*routeColumn, 93, "Granular", setup.testFlags(flag::GRANULAR));
    control<QWidget>(93)->setToolTip("GRANULAR: 2-opt, Or-opt and Cross try only moves linking a "
                                     "city to one of its nearest Neighb. cities");
    frames->addWidget(route);

    auto* pack = new QGroupBox("Pack", this);
    auto* packColumn = new QVBoxLayout(pack);
    auto* packForm = new QFormLayout;
    addNumber(*packForm, 71, "Orient.", setup.getOrientation());
    addNumber(*packForm, 70, "Loc.", setup.getLocation());
    addNumber(*packForm, 72, "Swap", setup.getSwapAssignMutation());
    addNumber(*packForm, 77, "XOver", setup.getXOver());
    addNumber(*packForm, 81, "Heuristic", setup.getHeuristicPack());
    packColumn->addLayout(packForm);
    addCheck(*packColumn, 95, "Move", setup.testFlags(flag::PACKMOVE));
    control<QWidget>(95)->setToolTip(
        "PACKMOVE: with two or more trucks, move packs left behind to "
        "trucks where they fit, or trade them for smaller loaded packs");
    packColumn->addStretch();
    frames->addWidget(pack);

    auto* population = new QGroupBox("Population", this);
    auto* populationColumn = new QVBoxLayout(population);
    auto* populationForm = new QFormLayout;
    addNumber(*populationForm, 32, "Size", static_cast<unsigned>(setup.getMaxIndividuals()));
    populationColumn->addLayout(populationForm);
    addCheck(*populationColumn, 91, "Sex", setup.testFlags(flag::SEX));
    populationColumn->addStretch();
    frames->addWidget(population);

    layout->addLayout(frames);
    addOkCancel(*layout);
}

void ParameterDialog::accept() {
    setup_.setMaxIndividuals(signedNumber(32));
    setup_.setTranslocation(number(23));
    setup_.setInversion(number(24));
    setup_.setPMX(number(25));
    setup_.setOrder(number(26));
    setup_.setCyclic(number(27));
    setup_.setSwapAssignMutation(number(72));
    setup_.setLocation(number(70));
    setup_.setOrientation(number(71));
    setup_.setXOver(number(77));
    setup_.setHeuristicPack(number(81));
    checked(49) ? setup_.setFlags(flag::TWOOPT) : setup_.clearFlags(flag::TWOOPT);
    checked(91) ? setup_.setFlags(flag::SEX) : setup_.clearFlags(flag::SEX);
    setup_.setNeighbours(signedNumber(94));
    for (const auto& [id, mask] : {std::pair{92, flag::CROSSOPT}, std::pair{93, flag::GRANULAR},
                                   std::pair{95, flag::PACKMOVE}}) {
        checked(id) ? setup_.setFlags(mask) : setup_.clearFlags(mask);
    }
    ControlDialog::accept();
}

} // namespace halvane
