#include "shell/commands.h"

#include "engine/genesis.h"
#include "engine/population.h"
#include "params/setup_file.h"
#include "reports/best_plan.h"
#include "reports/tour_export.h"
#include "services/services.h"
#include "world/import.h"
#include "world/world.h"

#include <charconv>
#include <ctime>

namespace halvane {

CommandTable::CommandTable(Setup& setup, World& world, Statistics& statistics, Random& random,
                           GenesisDialogs& dialogs, Workbench& workbench)
    : setup_(setup), world_(world), statistics_(statistics), random_(random), dialogs_(dialogs),
      workbench_(workbench) {}

int CommandTable::dispatchCommand(int number) {
    switch (number) {
    case command::NewWorld:
    case command::New:
        makeWorld(false);
        break;
    case command::Import:
        makeWorld(true);
        break;
    case command::Nothing:
        break;
    case command::DestroyWorld:
        if (confirmDestroy(world_)) {
            workbench_.destroyViewWindows();
        }
        break;
    case command::About:
        workbench_.runAbout();
        break;
    case command::Arrange:
        workbench_.arrange();
        break;
    case command::Convergence:
        workbench_.showConvergence();
        break;
    case command::Start:
        world_.start();
        break;
    case command::Stop:
        world_.stop();
        break;
    case command::Disturb:
        disturb(world_, random_);
        break;
    case command::RouteFile:
        if (dialogs_.selectFileDialog(setup_)) {
            MeasuredRoute measured;
            if (evaluateRouteFile(world_, setup_, &measured) == RouteResult::Measured) {
                workbench_.showRouteFile(measured);
            }
        }
        break;
    case command::Seed:
        setup_.toggleFlags(flag::RNDSEED);
        workbench_.updateCheckMarks();
        break;
    case command::SeedNumber:
        chooseSeedNumber();
        break;
    case command::Logbook:
        setup_.toggleFlags(flag::LOGBOOK);
        workbench_.updateCheckMarks();
        break;
    case command::ReportBest:
        if (const Individual* plan = best()) {
            reportBest(*plan, world_.services());
        }
        break;
    case command::WriteBest:
        if (const Individual* plan = best()) {
            writeBest(*plan, world_.services());
        }
        break;
    case command::WriteTour:
        if (const Individual* plan = best()) {
            writeTour(*plan);
        }
        break;
    case command::View:
        if (const Individual* plan = best()) {
            workbench_.inspect(*plan);
        }
        break;
    case command::Parameter:
        refreshParameters(world_, setup_, dialogs_);
        break;
    case command::LoadSetup:
        loadSetup(setup_, world_.services());
        break;
    case command::SaveSetup:
        saveSetup(setup_, world_.services());
        break;
    default:
        return number;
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

// A genesis that got as far as destroying the old world rebuilds the views
// even when it failed afterwards, so that no window shows a world that is gone.
void CommandTable::makeWorld(bool import) {
    const std::optional<uint32_t> number = seedNumber_;
    const SeedClock clock = [number] {
        return number ? static_cast<std::time_t>(*number) : systemTime();
    };
    const GenesisResult result = genesis(import ? GenesisMode::Import : GenesisMode::New, world_,
                                         setup_, statistics_, random_, dialogs_, clock);
    if (result != GenesisResult::Cancelled && result != GenesisResult::NothingToImport &&
        result != GenesisResult::TooFewCities) {
        workbench_.rebuildViews();
    }
}

// A number stands for the clock's reading and so turns RNDSEED on, as
// halvane-batch's --seed does; an empty answer gives the clock back.
void CommandTable::chooseSeedNumber() {
    std::string text = seedNumber_ ? std::to_string(*seedNumber_) : "";
    if (!workbench_.askSeedNumber(text)) {
        return;
    }
    if (text.empty()) {
        seedNumber_.reset();
        return;
    }
    uint32_t n = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, n);
    if (ec != std::errc() || ptr != end) {
        world_.services().information("The seed number is an integer from 0 to 4294967295, "
                                      "or empty for the clock");
        return;
    }
    seedNumber_ = n;
    setup_.setFlags(flag::RNDSEED);
    workbench_.updateCheckMarks();
}

// Unlike "best.txt", a tour file that cannot be written is reported: nothing
// else would tell that the export failed.
void CommandTable::writeTour(const Individual& plan) {
    Services& services = world_.services();
    if (!world_.testFlags(flag::ROUTING)) {
        services.information("The plan has no routes to write: ROUTING is clear");
    } else if (!writeTourFile(plan, services, tourFileName)) {
        services.information(std::string("Cannot write ") + tourFileName);
    }
}

const Individual* CommandTable::best() const {
    if (world_.getPopulations() == 0) {
        return nullptr;
    }
    return &world_.populations[static_cast<std::size_t>(world_.bestPopulation)]->individual(0);
}

} // namespace halvane
