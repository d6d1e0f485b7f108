/*
 * Describes the settings of one dialog as a constant table and builds the dialog from that table.
 * Each row ties one input to a value of Setup, either through a getter and setter pair or through
 * a flag constant, and names the frame it belongs to. The constructor hands the table to
 * SetupDialog and afterwards only arranges frames and buttons, so it names no single setting.
 * fields() gives out the same array, which keeps the dialog and other readers of the table on one
 * description. A new setting for an existing frame therefore needs a row here and no change to the
 * constructor.
 */
#include "shell/parameter_dialog.h"

#include "params/setup.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <array>

namespace halvane {

namespace {

// The values count up from 0 and match the positions in parameterFrames: RouteFrame is 0 and
// "Route" stands first there, PackFrame is 1 and "Pack" second, PopulationFrame is 2 and
// "Population" third. Nothing checks this at compile time, so a frame that is added or moved must
// be added or moved in both places.
enum Frame { RouteFrame, PackFrame, PopulationFrame };

// The array's length is deduced from the rows, so no count has to be kept in step. A number row
// takes its getter and setter as template arguments, which binds it to one Setup value at compile
// time; a check row carries a flag constant instead. Some number rows are switches by their
// tooltips, such as Savings or Focus, where 1 turns the rule on; they go through accessors like
// the rates do. The leading numbers are distinct within the table, and a new row must keep them
// so. Rows of one frame stand together, and their order is the order shown.
constexpr std::array parameterFields{
    field::number<&Setup::getTranslocation, &Setup::setTranslocation>(
        23, RouteFrame, "Trans.", "Translocation",
        "Route translocation mutation: the rate of children made by moving a run of cities"),
    field::number<&Setup::getInversion, &Setup::setInversion>(
        24, RouteFrame, "Invers.", "Inversion",
        "Route inversion mutation: the rate of children made by reversing a run of cities"),
    field::number<&Setup::getPMX, &Setup::setPMX>(25, RouteFrame, "PMX", "PMX",
                                                  "Partially mapped crossover of routes: its rate"),
    field::number<&Setup::getOrder, &Setup::setOrder>(26, RouteFrame, "Order", "Order",
                                                      "Order crossover of routes: its rate"),
    field::number<&Setup::getCyclic, &Setup::setCyclic>(27, RouteFrame, "Cyclic", "Cyclic",
                                                        "Cycle crossover of routes: its rate"),
    field::number<&Setup::getNeighbours, &Setup::setNeighbours>(
        94, RouteFrame, "Neighb.", "Neighbours",
        "Neighbours: the nearest cities a granular move links a city to"),
    field::number<&Setup::getRuin, &Setup::setRuin>(
        110, RouteFrame, "Ruin", "Ruin",
        "Ruin: with two or more trucks, the rate of children made by a walk of ruin and "
        "recreate steps (strings of cities near a random city removed and put back at their "
        "cheapest places), the shortest plan of the walk kept"),
    field::number<&Setup::getRuinSize, &Setup::setRuinSize>(
        111, RouteFrame, "R.Size", "RuinSize",
        "RuinSize: the cities a ruin and recreate step removes on average"),
    field::number<&Setup::getEAX, &Setup::setEAX>(
        112, RouteFrame, "EAX", "EAX",
        "EAX: edge-assembly crossover of closed routes: the rate of children made by swapping "
        "edges of the first parent for alternating cycles of the two parents' edges and joining "
        "the subtours at their cheapest near exchange, the shortest of up to 30 kept"),
    field::number<&Setup::getSplit, &Setup::setSplit>(
        113, RouteFrame, "Split", "Split",
        "Split: with a fleet and without PACKING, the rate of children made by joining each "
        "parent's routes into one giant tour, an order crossover of the two, and the split of "
        "the result into routes within the mass capacity at the least length"),
    field::number<&Setup::getSavings, &Setup::setSavings>(
        114, RouteFrame, "Savings", "Savings",
        "Savings: 1 = with a fleet, closed routes and without PACKING, genesis builds the first "
        "member by Clarke and Wright's savings (routes joined where joining saves the most, "
        "within the mass capacity) instead of at random"),
    field::number<&Setup::getMassCheck, &Setup::setMassCheck>(
        115, RouteFrame, "M.Check", "MassCheck",
        "MassCheck: 1 = with masses and without PACKING, moves between trucks (CROSSOPT) that "
        "would load a truck past its capacity are dropped before they are evaluated"),
    field::number<&Setup::getSettled, &Setup::setSettled>(
        116, RouteFrame, "Settled", "Settled",
        "Settled: 1 = without ALTPOP, DESTRMUT and PACKING, the improvement phase leaves alone the "
        "members it improved in an earlier generation and no operator changed since (Disturb "
        "and a new population improve every member again)"),
    field::number<&Setup::getDiversity, &Setup::setDiversity>(
        117, RouteFrame, "Divers.", "Diversity",
        "Diversity: N (0 = off, up to 30) = with ROUTING and without ALTPOP, the survivors are the "
        "best and those of the best rank by fitness and by broken-pairs distance to their N "
        "nearest members; a member with a better one's routes comes last"),
    field::number<&Setup::getFocus, &Setup::setFocus>(
        118, RouteFrame, "Focus", "Focus",
        "Focus: 1 = with GRANULAR, the route passes of a member look first only at the cities "
        "whose neighbours on its route changed since the passes last left it (or its parent)"),
    field::number<&Setup::getThreeOpt, &Setup::setThreeOpt>(
        119, RouteFrame, "3-Opt", "ThreeOpt",
        "ThreeOpt: 1 = with GRANULAR, closed routes and symmetric distances, the route passes end "
        "with sequential 3-opt moves (Lin-Kernighan to depth 3) between a city and its neighbours"),
    field::number<&Setup::getEliminate, &Setup::setEliminate>(
        120, RouteFrame, "Elim.", "Eliminate",
        "Eliminate: with a fleet, masses and without PACKING, the rate of children of valid "
        "plans with more routes than ceil(demand / capacity) whose lightest route is taken out, "
        "each of its cities put at its cheapest place in another route with room (the child "
        "stays its parent's copy when one finds none)"),
    field::check(49, RouteFrame, "2-Opt", flag::TWOOPT,
                 "Improve every child's routes with 2-opt (TWOOPT)"),
    field::check(92, RouteFrame, "Cross", flag::CROSSOPT,
                 "CROSSOPT: with two or more trucks, move and exchange cities, runs and route "
                 "tails between trucks to a local optimum"),
    field::check(93, RouteFrame, "Granular", flag::GRANULAR,
                 "GRANULAR: 2-opt, Or-opt and Cross try only moves linking a city to one of its "
                 "nearest Neighb. cities"),

    field::number<&Setup::getOrientation, &Setup::setOrientation>(
        71, PackFrame, "Orient.", "Orientation", "Pack orientation mutation: its rate"),
    field::number<&Setup::getLocation, &Setup::setLocation>(70, PackFrame, "Loc.", "Location",
                                                            "Pack location mutation: its rate"),
    field::number<&Setup::getSwapAssignMutation, &Setup::setSwapAssignMutation>(
        72, PackFrame, "Swap", "SwapAssignMutation", "Swap of packs between trucks: its rate"),
    field::number<&Setup::getXOver, &Setup::setXOver>(77, PackFrame, "XOver", "XOver",
                                                      "Crossover of loadings: its rate"),
    field::number<&Setup::getHeuristicPack, &Setup::setHeuristicPack>(
        81, PackFrame, "Heuristic", "HeuristicPack",
        "Heuristic packing: the rate of children loaded by the packing heuristic"),
    field::check(95, PackFrame, "Move", flag::PACKMOVE,
                 "PACKMOVE: with two or more trucks, move packs left behind to trucks where they "
                 "fit, or trade them for smaller loaded packs"),
    field::check(96, PackFrame, "Spaces", flag::MAXSPACE,
                 "MAXSPACE: the heuristic packing fills the trucks' maximal empty spaces with the "
                 "packs that fit them best; without routing a pack may change trucks (no effect "
                 "under Delivery)"),
    // The loading rules shape the loads and fitness of a whole population, so
    // they take effect at the next New.
    field::number<&Setup::getSupportShare, &Setup::setSupportShare>(
        132, PackFrame, "Support %", "SupportShare",
        "SupportShare: the percentage of a raised pack's base that must rest on the tops "
        "of packs directly beneath it under Support (from the next New)"),
    field::check(130, PackFrame, "Support", flag::SUPPORT,
                 "SUPPORT: a pack off the floor is loaded only where at least Support % of its "
                 "base rests on packs beneath it; a pack that finds no such place is left behind "
                 "(from the next New)"),
    field::check(131, PackFrame, "Delivery", flag::DELIVERY,
                 "DELIVERY (with routing and packing): packs are loaded last stop first, and no "
                 "pack of a later stop may lie between a pack of an earlier stop and the door, or "
                 "above it; a pack that cannot be placed so is left behind (from the next New)"),
    field::check(133, PackFrame, "Upright", flag::UPRIGHT,
                 "UPRIGHT: a pack keeps its height and turns only about the vertical axis; the "
                 "orientation mutation, the Mixer, new plans and the heuristics use only those "
                 "two turns (from the next New)"),
    field::check(134, PackFrame, "Fragile", flag::FRAGILE,
                 "FRAGILE: a pack that rests on a fragile pack must be fragile itself; a pack that "
                 "finds no such place is left behind. Only worlds whose packs come in a table "
                 "mark packs fragile (from the next New)"),
    field::number<&Setup::getLoadingTree, &Setup::setLoadingTree>(
        135, PackFrame, "Tree", "LoadingTree",
        "LoadingTree: in worlds whose packs come in a table, the placements a bounded tree "
        "search may try on a truck that the quick loading attempts leave one or two packs "
        "short; 0 = none. Stronger loads, slower generations (from the next New)"),

    field::number<&Setup::getMaxIndividuals, &Setup::setMaxIndividuals>(
        32, PopulationFrame, "Size", "MaxIndividuals",
        "The individuals a population keeps after each generation"),
    field::check(91, PopulationFrame, "Sex", flag::SEX,
                 "Mate only individuals of different sexes (SEX)"),
};

// Listed in the order of the Frame values, since a row of parameterFields knows its frame only by
// that value. The outer pair of braces is for std::array and the next for the array inside it;
// with that pair each inner group initialises one SetupFrame. Route leaves the second member at
// its default, while Pack and Population set it to true. The explicit length of 3 has to grow with
// the list, or a fourth entry will not compile.
constexpr std::array<SetupFrame, 3> parameterFrames{{
    {"Route"},
    {"Pack", true},
    {"Population", true},
}};

} // namespace

// The table passed to the base is a constant with static storage, so it outlives any dialog built
// on it. The base is constructed first and already has the setup and the fields when the body
// below calls its addFrames and addOkCancel.
ParameterDialog::ParameterDialog(Setup& setup, QWidget* owner)
    : SetupDialog("Parameter", setup, parameterFields, owner) {
    // Given the dialog as its parent, this layout installs itself as the dialog's top layout and
    // is deleted with it.
    auto* layout = new QVBoxLayout(this);
    // Created without a parent, as a widget can have only one top layout; the row belongs to
    // nobody until addLayout below takes it over.
    auto* frames = new QHBoxLayout;
    // The frames go into the horizontal row, which puts Route, Pack and Population side by side.
    // PopulationDialog, with its single frame, passes its vertical layout directly and needs no
    // such row.
    addFrames(*frames, parameterFrames);
    // From here on the outer layout owns the row and deletes it, so no separate clean-up is
    // needed.
    layout->addLayout(frames);
    // Comes after the row of frames because a QVBoxLayout stacks its items from top to bottom in
    // the order they are added; called earlier, the buttons would stand above the frames.
    addOkCancel(*layout);
}

// Static, so the table can be read without building a dialog or having a Setup. The span copies
// nothing: it points into the constant array, which lives as long as the program, so a caller may
// keep it.
std::span<const SetupField> ParameterDialog::fields() {
    return parameterFields;
}

} // namespace halvane
