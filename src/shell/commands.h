#pragma once

#include "engine/genesis.h"
#include "engine/seed_number.h"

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
namespace command {
inline constexpr int NewWorld = 1;
inline constexpr int Import = 2;
inline constexpr int Nothing = 3;
inline constexpr int DestroyWorld = 4;
inline constexpr int About = 5;
inline constexpr int Arrange = 6;
inline constexpr int Convergence = 8;
inline constexpr int Start = 13;
inline constexpr int Stop = 14;
inline constexpr int New = 21;
inline constexpr int Disturb = 22;
inline constexpr int RouteFile = 39;
inline constexpr int Seed = 41;
inline constexpr int ReportBest = 42;
inline constexpr int SeedNumber = 47;
inline constexpr int Logbook = 43;
inline constexpr int WriteBest = 45;
inline constexpr int WriteTour = 46;
inline constexpr int View = 97;
inline constexpr int Parameter = 98;
inline constexpr int LoadSetup = 99;
inline constexpr int SaveSetup = 100;
} // namespace command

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

    // 0 when the command was handled, otherwise the number itself.
    int dispatchCommand(int number);
    // Import of the named world file in place of the one Select File would
    // give; with `ask` the World, Population and Parameter dialogs run first,
    // as for Import, without it the Setup is taken as it is.
    void importFile(const std::string& name, bool ask);
    // Load Setup from the named file.
    void loadSetupFile(const std::string& name);
    // Writes the best plan's loading plan (JSON, as halvane-batch --plan
    // writes it) to the named file; false without a population or when the
    // file cannot be written, which a message says.
    bool writePlan(const std::string& name);
    // Asks before destroying the world; then the view windows go too.
    bool confirmClose();

    // Where command 46 writes the best plan's routes, beside "best.txt".
    static constexpr const char* tourFileName = "best.tour";

private:
    // Genesis; for an import, `file` (when given) is the world file and `ask`
    // runs the dialogs before it.
    void makeWorld(GenesisMode mode, const std::string* file = nullptr, bool ask = true);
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
};

} // namespace halvane
