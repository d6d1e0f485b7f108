#pragma once

#include "engine/genesis.h"
#include "engine/seed_number.h"
#include "engine/start_plan.h"

#include <cstdint>
#include <optional>
#include <string>

namespace halvane {

class Individual;
struct MeasuredRoute;
class Random;
class Setup;
class Statistics;
class World;

// The command numbers the menu and the keyboard send.
enum class Command : int {
    NewWorld = 1,
    Import = 2,
    Nothing = 3,
    DestroyWorld = 4,
    About = 5,
    Arrange = 6,
    Convergence = 8,
    OperatorStatistics = 9,
    Start = 13,
    Stop = 14,
    New = 21,
    Disturb = 22,
    RouteFile = 39,
    Seed = 41,
    ReportBest = 42,
    Logbook = 43,
    WriteBest = 45,
    WriteTour = 46,
    SeedNumber = 47,
    View = 97,
    Parameter = 98,
    LoadSetup = 99,
    SaveSetup = 100,
};

// The command's number, which also names its actions ("45").
constexpr int commandNumber(Command command) {
    return static_cast<int>(command);
}

// What the commands ask of the windows.
class Workbench {
public:
    virtual ~Workbench() = default;
    // New windows for the new world's views, then a refresh of the displays.
    virtual void rebuildViews() = 0;
    virtual void destroyViewWindows() = 0;
    virtual void arrange() = 0;
    // The menu's check marks follow RNDSEED and LOGBOOK in the Setup.
    virtual void updateCheckMarks() = 0;
    virtual void runAbout() = 0;
    virtual void inspect(const Individual& best) = 0;
    // Opens the convergence chart, or brings it to the front.
    virtual void showConvergence() = 0;
    // Opens the operator statistics, or brings them to the front.
    virtual void showOperatorStatistics() = 0;
    // Asks for the seed number, shown in `text`; false for Cancel.
    virtual bool askSeedNumber(std::string& text) = 0;
    // The route views draw the measured file's tours until the next best plan.
    virtual void showRouteFile(const MeasuredRoute& measured) = 0;
    // One line about a file a command has read or written, for the status bar.
    virtual void reportFile(const std::string& text) = 0;
    // A genesis imported its world from the file at this absolute path.
    virtual void worldImported(const std::string& path) = 0;
};

// Genesis's dialogs, and the Import command's choice of its world file.
class CommandDialogs : public GenesisDialogs {
public:
    // Chooses the world file to import into the Setup's FileName.
    virtual bool selectWorldFile(Setup& setup) = 0;
};

// A line about a file for the status bar: its name, what was done and its
// full path, as "best.txt written to /home/me/best.txt".
std::string fileReport(const std::string& name, const char* done);

// Turns command numbers into operations on the world, the Setup and the
// windows, and decides whether the program may close.
class CommandTable {
public:
    CommandTable(Setup& setup, World& world, Statistics& statistics, Random& random,
                 CommandDialogs& dialogs, Workbench& workbench);

    // 0 when the command was handled, otherwise its number.
    int dispatchCommand(Command command);
    // Import of the named world file in place of the one Select File would
    // give; with `ask` the World, Population and Parameter dialogs run first,
    // as for Import, without it the Setup is taken as it is. A plan file
    // (loading plan, tour or solution) given while a world is open is kept
    // instead: the next genesis makes it the first population's first member.
    void importFile(const std::string& name, bool ask);
    // Load Setup from the named file.
    void loadSetupFile(const std::string& name);
    // Writes the best plan's loading plan (JSON, as halvane-batch --plan
    // writes it) to the named file; false without a population or when the
    // file cannot be written, which a message says.
    bool writePlan(const std::string& name);
    // Writes the whole state of the run to the named checkpoint, as
    // halvane-batch --checkpoint does; false without a population or when the
    // file cannot be written, which a message says.
    bool saveRun(const std::string& name);
    // Puts the run of the named checkpoint (the workbench's, halvane-batch's
    // or the Python module's) in place of the world, once the checkpoint has
    // read whole and the destruction is confirmed; a checkpoint that does not
    // read leaves the world as it was and a message says why.
    void openRun(const std::string& name);
    // Asks before destroying the world; then the view windows go too.
    bool confirmClose();

    // Where command 46 writes the best plan's routes, beside "best.txt".
    static constexpr const char* tourFileName = "best.tour";

private:
    // Genesis; for an import, `file` (when given) is the world file and `ask`
    // runs the dialogs before it.
    void makeWorld(GenesisMode mode, const std::string* file = nullptr, bool ask = true);
    // Keeps the named file as the next genesis's start plan when a world is
    // open and the file holds a plan; false otherwise.
    bool takeStart(const std::string& name);
    // Reports a file the command wrote, under its full name.
    void reportWritten(const std::string& name);
    void chooseSeedNumber();
    void writeTour(const Individual& plan);
    // The first individual of the best population; none without a population.
    const Individual* best() const;

    Setup& setup_;
    World& world_;
    Statistics& statistics_;
    Random& random_;
    CommandDialogs& dialogs_;
    Workbench& workbench_;
    // The clock reading RNDSEED seeds genesis from in place of the clock.
    SeedNumber seedNumber_;
    // The plan the next genesis starts from; it serves one genesis.
    std::optional<StartPlan> start_;
};

} // namespace halvane
