/*
 * Builds a form over the operator rates, improvement flags and loading rules of a Setup, and
 * copies the edited values back when the user confirms. The constructor reads the current values
 * into fields grouped as Route, Pack and Population, and accept() fetches them again. A field and
 * its setter are linked only by the numeric id, which therefore has to be the same in both places.
 * The code here changes the Setup in accept() alone, after all the numbers have passed the range
 * check, so the values are written together or not at all.
 */
#include "shell/parameter_dialog.h"

#include "params/setup.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

namespace halvane {

// The Setup is held by reference and written in accept(), so it must outlive the dialog. Widgets
// and layouts made with new are owned by the dialog through Qt's parent and layout ties and need
// no delete.
ParameterDialog::ParameterDialog(Setup& setup, QWidget* owner)
    : ControlDialog("Parameter", owner), setup_(setup) {
    auto* layout = new QVBoxLayout(this);
    auto* frames = new QHBoxLayout;

    auto* route = new QGroupBox("Route", this);
    auto* routeColumn = new QVBoxLayout(route);
    auto* routeForm = new QFormLayout;
    // The arguments after the caption are the starting value, the lowest and the highest number
    // allowed. The rates run from 0 to 65535, the full range of an unsigned 16-bit value.
    addNumber(*routeForm, 23, "Trans.", setup.getTranslocation(), 0, 65535,
              "Route translocation mutation: the rate of children made by moving a run of cities");
    addNumber(*routeForm, 24, "Invers.", setup.getInversion(), 0, 65535,
              "Route inversion mutation: the rate of children made by reversing a run of cities");
    addNumber(*routeForm, 25, "PMX", setup.getPMX(), 0, 65535,
              "Partially mapped crossover of routes: its rate");
    addNumber(*routeForm, 26, "Order", setup.getOrder(), 0, 65535,
              "Order crossover of routes: its rate");
    addNumber(*routeForm, 27, "Cyclic", setup.getCyclic(), 0, 65535,
              "Cycle crossover of routes: its rate");
    // The allowed range starts at 1, so the cast to unsigned leaves a stored value within it
    // unchanged. accept() reads this field back with signedNumber(), as it does for the other
    // values cast here.
    addNumber(*routeForm, 94, "Neighb.", static_cast<unsigned>(setup.getNeighbours()), 1, 127,
              "Neighbours: the nearest cities a granular move links a city to");
    addNumber(*routeForm, 110, "Ruin", setup.getRuin(), 0, 65535,
              "Ruin: with two or more trucks, the rate of children made by a walk of ruin and "
              "recreate steps (strings of cities near a random city removed and put back at their "
              "cheapest places), the shortest plan of the walk kept");
    addNumber(*routeForm, 111, "R.Size", static_cast<unsigned>(setup.getRuinSize()), 1, 127,
              "RuinSize: the cities a ruin and recreate step removes on average");
    routeColumn->addLayout(routeForm);
    // The check box starts in the state of its flag. accept() has to handle every id added this
    // way, or a change the user makes to the box is lost.
    addCheck(*routeColumn, 49, "2-Opt", setup.testFlags(flag::TWOOPT),
             "Improve every child's routes with 2-opt (TWOOPT)");
    addCheck(*routeColumn, 92, "Cross", setup.testFlags(flag::CROSSOPT),
             "CROSSOPT: with two or more trucks, move and exchange cities, runs and route tails "
             "between trucks to a local optimum");
    addCheck(
        *routeColumn, 93, "Granular", setup.testFlags(flag::GRANULAR),
        "GRANULAR: 2-opt, Or-opt and Cross try only moves linking a city to one of its nearest "
        "Neighb. cities");
    frames->addWidget(route);

    auto* pack = new QGroupBox("Pack", this);
    auto* packColumn = new QVBoxLayout(pack);
    auto* packForm = new QFormLayout;
    // The ids need not follow the order on screen: 71 stands above 70 here. accept() looks fields
    // up by id, so rows can be moved freely as long as each keeps its number.
    addNumber(*packForm, 71, "Orient.", setup.getOrientation(), 0, 65535,
              "Pack orientation mutation: its rate");
    addNumber(*packForm, 70, "Loc.", setup.getLocation(), 0, 65535,
              "Pack location mutation: its rate");
    addNumber(*packForm, 72, "Swap", setup.getSwapAssignMutation(), 0, 65535,
              "Swap of packs between trucks: its rate");
    addNumber(*packForm, 77, "XOver", setup.getXOver(), 0, 65535,
              "Crossover of loadings: its rate");
    addNumber(*packForm, 81, "Heuristic", setup.getHeuristicPack(), 0, 65535,
              "Heuristic packing: the rate of children loaded by the packing heuristic");
    packColumn->addLayout(packForm);
    addCheck(
        *packColumn, 95, "Move", setup.testFlags(flag::PACKMOVE),
        "PACKMOVE: with two or more trucks, move packs left behind to trucks where they fit, or "
        "trade them for smaller loaded packs");
    addCheck(*packColumn, 96, "Spaces", setup.testFlags(flag::MAXSPACE),
             "MAXSPACE: the heuristic packing fills the trucks' maximal empty spaces with the "
             "packs that fit them best; without routing a pack may change trucks (no effect "
             "under Delivery)");
    // The loading rules shape the loads and fitness of a whole population, so
    // they take effect at the next New.
    auto* rulesForm = new QFormLayout;
    addNumber(*rulesForm, 132, "Support %", static_cast<unsigned>(setup.getSupportShare()), 1, 100,
              "SupportShare: the percentage of a raised pack's base that must rest on the tops "
              "of packs directly beneath it under Support (from the next New)");
    // A second form is needed because the column stacks its parts in the order they are added. It
    // puts the percentage below Move and Spaces and directly above the Support box that uses it.
    packColumn->addLayout(rulesForm);
    addCheck(*packColumn, 130, "Support", setup.testFlags(flag::SUPPORT),
             "SUPPORT: a pack off the floor is loaded only where at least Support % of its base "
             "rests on packs beneath it; a pack that finds no such place is left behind (from "
             "the next New)");
    addCheck(*packColumn, 131, "Delivery", setup.testFlags(flag::DELIVERY),
             "DELIVERY (with routing and packing): packs are loaded last stop first, and no pack "
             "of a later stop may lie between a pack of an earlier stop and the door, or above "
             "it; a pack that cannot be placed so is left behind (from the next New)");
    // The three groups share a row and so a height. The stretch takes up the spare space at the
    // bottom, which keeps the controls together at the top of the shorter groups.
    packColumn->addStretch();
    frames->addWidget(pack);

    auto* population = new QGroupBox("Population", this);
    auto* populationColumn = new QVBoxLayout(population);
    auto* populationForm = new QFormLayout;
    addNumber(*populationForm, 32, "Size", static_cast<unsigned>(setup.getMaxIndividuals()), 1, 128,
              "The individuals a population keeps after each generation");
    populationColumn->addLayout(populationForm);
    addCheck(*populationColumn, 91, "Sex", setup.testFlags(flag::SEX),
             "Mate only individuals of different sexes (SEX)");
    populationColumn->addStretch();
    frames->addWidget(population);

    layout->addLayout(frames);
    addOkCancel(*layout);
}

// Copies the fields into the Setup. An early return skips ControlDialog::accept(), so with a
// number out of range the dialog stays open and the Setup keeps its old values.
void ParameterDialog::accept() {
    if (!numbersInRange()) {
        return;
    }
    // The values that were cast to unsigned for display go back through signedNumber(), the rates
    // through number(). The limits given in the constructor bound both: 128 is the largest signed
    // value read here.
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
    // Both branches are needed. With setFlags() alone, a flag that was on before would stay on
    // after the user unticks its box.
    checked(49) ? setup_.setFlags(flag::TWOOPT) : setup_.clearFlags(flag::TWOOPT);
    checked(91) ? setup_.setFlags(flag::SEX) : setup_.clearFlags(flag::SEX);
    setup_.setNeighbours(signedNumber(94));
    setup_.setRuin(number(110));
    setup_.setRuinSize(signedNumber(111));
    // Each pair ties a check box to its flag: with box 95 ticked PACKMOVE is set, otherwise it is
    // cleared. The braces form an initializer list, so the pairs must share one type; a mask of
    // another type would not compile.
    for (const auto& [id, mask] : {std::pair{92, flag::CROSSOPT}, std::pair{93, flag::GRANULAR},
                                   std::pair{95, flag::PACKMOVE}, std::pair{96, flag::MAXSPACE}}) {
        checked(id) ? setup_.setFlags(mask) : setup_.clearFlags(mask);
    }
    setup_.setSupportShare(signedNumber(132));
    for (const auto& [id, mask] : {std::pair{130, flag::SUPPORT}, std::pair{131, flag::DELIVERY}}) {
        checked(id) ? setup_.setFlags(mask) : setup_.clearFlags(mask);
    }
    // Comes last, so the Setup already holds the new values when the caller sees the dialog end.
    ControlDialog::accept();
}

} // namespace halvane
