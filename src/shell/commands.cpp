/*
 * Turns the workbench's commands, and the files handed to it by name, into work on the World, the
 * Setup and the windows. New worlds and imports end in makeWorld, which runs genesis and then
 * brings the views, the status bar and the waiting start plan into line with its result. openRun
 * is the other way to a new world: it reads a checkpoint in place of genesis. A plan kept by
 * takeStart waits in start_ until a genesis has replaced the old world. The commands that read or
 * write the best plan get it from best(), which gives null without a population.
 */
#include "shell/commands.h"

#include "base/random.h"
#include "batch/build_info.h"
#include "engine/checkpoint.h"
#include "engine/population.h"
#include "engine/statistics.h"
#include "params/setup_changes.h"
#include "params/setup_file.h"
#include "reports/best_plan.h"
#include "reports/loading_plan.h"
#include "reports/tour_export.h"
#include "services/file_text.h"
#include "services/services.h"
#include "world/given_plan.h"
#include "world/import.h"
#include "world/world.h"

#include <filesystem>

namespace halvane {

namespace {

// The most changes Load Setup names before it only counts them.
constexpr std::size_t namedChanges = 5;

// The name as it is found from the current directory, or itself when that
// cannot be told.
std::string absolutePath(const std::string& name) {
    // The overload with an error code does not throw. lexically_normal() works on the text alone,
    // so the file need not exist: "/home/me/./best.txt" becomes "/home/me/best.txt".
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(name, error);
    return error ? name : path.lexically_normal().string();
}

// Seven changes read "7 changes (a, b, c, d, e, ...)"; exactly five are all named and end in a
// plain bracket.
std::string changesText(const std::vector<std::string>& changes) {
    if (changes.empty()) {
        return "nothing changed";
    }
    std::string text =
        std::to_string(changes.size()) + (changes.size() == 1 ? " change (" : " changes (");
    for (std::size_t i = 0; i < changes.size() && i < namedChanges; ++i) {
        text += (i == 0 ? "" : ", ") + changes[i];
    }
    return text + (changes.size() > namedChanges ? ", ...)" : ")");
}

// Whether genesis got as far as destroying the old world, failed afterwards
// or not. Every result is named, so that a new one cannot pass unasked.
bool oldWorldGone(GenesisResult result) {
    switch (result) {
    case GenesisResult::Created:
    case GenesisResult::ImportRejected:
    case GenesisResult::NoValidIndividuals:
    case GenesisResult::ImportStopped:
        return true;
    case GenesisResult::Cancelled:
    case GenesisResult::NothingToImport:
    case GenesisResult::TooFewCities:
        return false;
    }
    // Reached only by a value that is none of the enumerators; such a result leaves the views
    // alone.
    return false;
}

// Genesis's dialogs with the world file to import either given or chosen in
// the Import command's Select File dialog; remembers whether one was chosen.
class ImportDialogs : public GenesisDialogs {
public:
    // The name is kept as a pointer, so the string must outlive this object; null leaves the
    // choice to the Select File dialog.
    ImportDialogs(CommandDialogs& dialogs, const std::string* file, bool ask)
        : dialogs_(dialogs), file_(file), ask_(ask) {}

    // Without `ask` the dialog is not opened and the answer is true, as if it had been accepted
    // with the Setup unchanged.
    bool worldDialog(Setup& setup) override { return !ask_ || dialogs_.worldDialog(setup); }
    bool populationDialog(Setup& setup) override {
        return !ask_ || dialogs_.populationDialog(setup);
    }
    bool parameterDialog(Setup& setup) override { return !ask_ || dialogs_.parameterDialog(setup); }
    // Only file_ decides here, not ask_: a given name goes straight into the Setup, and without
    // one the dialog opens.
    bool selectFileDialog(Setup& setup) override {
        if (file_ != nullptr) {
            setup.setFileName(*file_);
            chosen = true;
        } else {
            chosen = dialogs_.selectWorldFile(setup);
        }
        return chosen;
    }

    // makeWorld reads this after genesis, to report a world as imported only when a file was
    // chosen.
    bool chosen = false;

private:
    CommandDialogs& dialogs_;
    const std::string* file_;
    bool ask_;
};

} // namespace

// With the current directory /home/me, "runs/a.json" and "written to" give "a.json written to
// /home/me/runs/a.json".
std::string fileReport(const std::string& name, const char* done) {
    return std::filesystem::path(name).filename().string() + " " + done + " " + absolutePath(name);
}

CommandTable::CommandTable(Setup& setup, World& world, Statistics& statistics, Random& random,
                           CommandDialogs& dialogs, Workbench& workbench)
    : setup_(setup), world_(world), statistics_(statistics), random_(random), dialogs_(dialogs),
      workbench_(workbench) {}

// Handled means that the number is known here: a command that was cancelled, refused or had no
// plan to work on still returns 0.
int CommandTable::dispatchCommand(Command command) {
    switch (command) {
    case Command::NewWorld:
    case Command::New:
        makeWorld(GenesisMode::New);
        break;
    case Command::Import:
        makeWorld(GenesisMode::Import);
        break;
    case Command::Nothing:
        break;
    case Command::DestroyWorld:
        // The view windows go only after the destruction is confirmed; a refusal leaves them open.
        if (confirmDestroy(world_)) {
            workbench_.destroyViewWindows();
        }
        break;
    case Command::About:
        workbench_.runAbout();
        break;
    case Command::Arrange:
        workbench_.arrange();
        break;
    case Command::Convergence:
        workbench_.showConvergence();
        break;
    case Command::OperatorStatistics:
        workbench_.showOperatorStatistics();
        break;
    case Command::Start:
        world_.start();
        break;
    case Command::Stop:
        world_.stop();
        break;
    case Command::Disturb:
        disturb(world_, random_);
        break;
    case Command::RouteFile:
        // Only a route that was measured is reported and drawn; a cancelled dialog or another
        // result ends the command without touching the windows.
        if (dialogs_.selectFileDialog(setup_)) {
            MeasuredRoute measured;
            if (evaluateRouteFile(world_, setup_, &measured) == RouteResult::Measured) {
                workbench_.reportFile(fileReport(setup_.getFileName(), "read from"));
                workbench_.showRouteFile(measured);
            }
        }
        break;
    case Command::Seed:
        // The check marks follow the Setup, so the flag changes first and the marks are updated
        // after it.
        setup_.toggleFlags(flag::RNDSEED);
        workbench_.updateCheckMarks();
        break;
    case Command::SeedNumber:
        chooseSeedNumber();
        break;
    case Command::Logbook:
        setup_.toggleFlags(flag::LOGBOOK);
        workbench_.updateCheckMarks();
        break;
    case Command::ReportBest:
        if (const Individual* plan = best()) {
            reportBest(*plan, world_.services());
        }
        break;
    case Command::WriteBest:
        // The status line appears only when there was a plan and writeBest succeeded.
        if (const Individual* plan = best(); plan && writeBest(*plan, world_.services())) {
            reportWritten("best.txt");
        }
        break;
    case Command::WriteTour:
        if (const Individual* plan = best()) {
            writeTour(*plan);
        }
        break;
    case Command::View:
        if (const Individual* plan = best()) {
            workbench_.inspect(*plan);
        }
        break;
    case Command::Parameter:
        refreshParameters(world_, setup_, dialogs_);
        break;
    case Command::LoadSetup:
        // Load and Save Setup share this one name, which is relative and so belongs to the current
        // directory.
        loadSetupFile("setup.hvn");
        break;
    case Command::SaveSetup:
        if (saveSetup(setup_, world_.services())) {
            reportWritten("setup.hvn");
        }
        break;
    default:
        // A number without a case goes back to the caller, which can tell it from 0 because the
        // enumerators start at 1.
        return commandNumber(command);
    }
    return 0;
}

bool CommandTable::confirmClose() {
    if (!confirmDestroy(world_)) {
        return false;
    }
    workbench_.destroyViewWindows();
    return true;
}

void CommandTable::importFile(const std::string& name, bool ask) {
    // The file is tried as a start plan first. With no population open takeStart declines, so the
    // same plan file then goes to genesis as a world to import.
    if (!takeStart(name)) {
        makeWorld(GenesisMode::Import, &name, ask);
    }
}

bool CommandTable::takeStart(const std::string& name) {
    std::string text;
    // The tests run from left to right: without a population the file is not even read, and `text`
    // is examined only after a full read.
    if (world_.getPopulations() == 0 ||
        readWholeFile(world_.services(), name, text) != FileText::Read || !isPlanText(text)) {
        return false;
    }
    // A plan already waiting is replaced, so the last one given before a genesis counts. `text` is
    // moved from and must not be used below.
    start_.emplace(std::move(text), name);
    workbench_.reportFile(fileReport(name, "read from") +
                          ": the next genesis starts from this plan");
    return true;
}

void CommandTable::loadSetupFile(const std::string& name) {
    // loadSetup writes into setup_ itself, so the old values are copied first for setupChanges to
    // compare with.
    const Setup before = setup_;
    if (loadSetup(setup_, world_.services(), name)) {
        workbench_.reportFile(fileReport(name, "loaded from") + ": " +
                              changesText(setupChanges(before, setup_)));
    }
}

bool CommandTable::writePlan(const std::string& name) {
    const Individual* plan = best();
    if (plan == nullptr) {
        return false;
    }
    if (!writeWholeFile(world_.services(), name, loadingPlanJson(loadingPlanOf(*plan)))) {
        world_.services().information("Cannot write " + name);
        return false;
    }
    reportWritten(name);
    return true;
}

bool CommandTable::saveRun(const std::string& name) {
    // Serves only as the test for a population; the checkpoint takes the whole world, not the best
    // plan.
    if (best() == nullptr) {
        return false;
    }
    // The Setup and the seed travel in the record, beside the world, the generator and the
    // statistics. Without a typed seed number the record holds fixedSeed.
    RunRecord record;
    record.setup = setup_;
    record.seed = seedNumber_.number().value_or(fixedSeed);
    if (!writeWholeFile(world_.services(), name,
                        checkpointBytes(versionText(), world_, random_, statistics_, record))) {
        world_.services().information("Cannot write " + name);
        return false;
    }
    reportWritten(name);
    return true;
}

void CommandTable::openRun(const std::string& name) {
    std::string bytes;
    // The read is limited to maxCheckpointBytes, and a longer file gets a message of its own. In
    // each failing case the function returns before the world is touched.
    switch (readWholeFile(world_.services(), name, bytes, maxCheckpointBytes)) {
    case FileText::Read:
        break;
    case FileText::TooLong:
        world_.services().information("'" + name + "' is longer than any checkpoint");
        return;
    case FileText::NotOpened:
    case FileText::Stopped:
        world_.services().information("Cannot open '" + name + "'");
        return;
    }
    // Read whole into a world of its own first, so that a checkpoint that
    // does not read costs nothing.
    World trial(world_.services());
    // readCheckpoint fills whatever it is given, so the trial has its own generator, statistics
    // and record as well as its own world.
    Random random;
    NullDisplay noDisplay;
    Statistics statistics(noDisplay);
    RunRecord record;
    std::string writtenBy;
    const CheckpointResult read =
        readCheckpoint(bytes, versionText(), trial, random, statistics, record, writtenBy);
    if (read != CheckpointResult::Read) {
        world_.services().information("Cannot open the run: " +
                                      checkpointRefusal(read, name, writtenBy));
        return;
    }
    // Asked only after the trial has read, so that nobody agrees to lose a world for a file that
    // cannot be opened as a run.
    if (!confirmDestroy(world_)) {
        return;
    }
    // The operator counts go on being taken, or not, as the workbench takes them.
    const bool collecting = statistics_.operators.collecting;
    // The bytes the trial accepted are read again, now into the live world, generator and
    // statistics. These belong to one state of the run and must be replaced together.
    readCheckpoint(bytes, versionText(), world_, random_, statistics_, record, writtenBy);
    statistics_.operators.collecting = collecting;
    // The opened run stands still until the Start command.
    world_.stop();
    // The Setup must be in place before updateCheckMarks, which shows its flags, and the world
    // before rebuildViews. A waiting start plan is not touched and stays for the next genesis.
    setup_ = record.setup;
    workbench_.updateCheckMarks();
    workbench_.rebuildViews();
    workbench_.reportFile(fileReport(name, "opened from") + ": generation " +
                          std::to_string(world_.populations[0]->generation));
}

void CommandTable::reportWritten(const std::string& name) {
    workbench_.reportFile(fileReport(name, "written to"));
}

// A genesis that got as far as destroying the old world rebuilds the views
// even when it failed afterwards, so that no window shows a world that is gone.
void CommandTable::makeWorld(GenesisMode mode, const std::string* file, bool ask) {
    ImportDialogs dialogs(dialogs_, file, ask);
    // Points into start_, so it is valid only until the reset at the end; null means that no plan
    // is waiting.
    StartPlan* start = start_ ? &*start_ : nullptr;
    const GenesisResult result =
        genesis(mode, world_, setup_, statistics_, random_, dialogs, seedNumber_.clock(), start);
    if (oldWorldGone(result)) {
        workbench_.rebuildViews();
    }
    // A failed import is not announced here, and neither is a world made without a chosen file.
    if (result == GenesisResult::Created && dialogs.chosen) {
        workbench_.worldImported(absolutePath(setup_.getFileName()));
        workbench_.reportFile(fileReport(setup_.getFileName(), "imported from") + ": " +
                              std::to_string(world_.getCities()) + " cities");
    }
    // When the old world survived, as after Cancelled, the plan has not been used and goes on
    // waiting for the next genesis.
    if (start == nullptr || !oldWorldGone(result)) {
        return;
    }
    // A plan that could not be used does not fail the genesis: the world is Created all the same,
    // and the message says that the population does without the plan.
    if (result == GenesisResult::Created && !start->failure().empty()) {
        world_.services().information(start->failure() + "; the population starts without it");
    } else if (result == GenesisResult::Created) {
        workbench_.reportFile(fileReport(start->fileName(), "started the population from") +
                              ": fitness " + std::to_string(start->fitness().value_or(0)));
    }
    // The plan is spent even when genesis failed after destroying the old world. This comes last
    // because `start` points into start_.
    start_.reset();
}

// A number stands for the clock's reading and so turns RNDSEED on, as
// halvane-batch's --seed does; an empty answer gives the clock back.
void CommandTable::chooseSeedNumber() {
    // `text` carries the present number into the question and the answer out of it; Cancel leaves
    // everything as it was.
    const std::optional<uint32_t> shown = seedNumber_.number();
    std::string text = shown ? std::to_string(*shown) : "";
    if (!workbench_.askSeedNumber(text)) {
        return;
    }
    // clear() is not given the Setup, so RNDSEED stays as it is and the check marks need no
    // update.
    if (text.empty()) {
        seedNumber_.clear();
        return;
    }
    // The upper limit in the message is the largest uint32_t; a refused answer keeps the earlier
    // number.
    const std::optional<uint32_t> n = SeedNumber::parse(text);
    if (!n) {
        world_.services().information("The seed number is an integer from 0 to 4294967295, "
                                      "or empty for the clock");
        return;
    }
    // take() is handed the Setup because it also turns RNDSEED on, which is why the check marks
    // follow.
    seedNumber_.take(*n, setup_);
    workbench_.updateCheckMarks();
}

// Unlike "best.txt", a tour file that cannot be written is reported: nothing
// else would tell that the export failed.
void CommandTable::writeTour(const Individual& plan) {
    Services& services = world_.services();
    // Asked before any writing, so that the message names the missing routes and not a file that
    // failed.
    if (!world_.testFlags(flag::ROUTING)) {
        services.information("The plan has no routes to write: ROUTING is clear");
    } else if (!writeTourFile(plan, services, tourFileName)) {
        services.information(std::string("Cannot write ") + tourFileName);
    } else {
        reportWritten(tourFileName);
    }
}

// The pointer leads into the world and is not owned. It must be used before a genesis or an opened
// run replaces that world.
const Individual* CommandTable::best() const {
    // This must come before the indexing below, which has no check of its own for an empty list.
    if (world_.getPopulations() == 0) {
        return nullptr;
    }
    return &world_.populations[static_cast<std::size_t>(world_.bestPopulation)]->individual(0);
}

} // namespace halvane
