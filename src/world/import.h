#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace halvane {

class Setup;
class World;

enum class ImportResult {
    NotOpened, // the file could not be opened; nothing shown, nothing changed
    Imported,
    Rejected, // malformed or too long, or nothingToImport; one message said why, nothing changed
    Stopped,  // reading gave up waiting for data (Services::stopReadingOn); nothing shown, nothing
              // changed
};

// True when the flags let an import read nothing at all: ROUTING and PACKING
// both clear. The world would be left without cities to evolve.
bool nothingToImport(uint32_t flags);
inline constexpr std::string_view nothingToImportText =
    "ROUTING and PACKING are both clear, so there is nothing to import";

// Reads the world from the file named by the Setup's FileName: the city section
// under ROUTING (with the distance matrix under GRMATRIX) and the pack section
// under PACKING, as the world's flags, already copied, say. A malformed file is
// rejected as a whole and the world keeps what it had; so is every file when
// nothingToImport. A TSPLIB or VRPLIB file, recognised by its keywords, is
// read by importTsplibText instead, and a 3L-CVRP file, recognised by its
// header, by importCvrp3lText.
ImportResult importWorld(World& world, const Setup& setup);
// The same for a file's text held in memory; fileName names it in messages.
ImportResult importWorldText(World& world, std::string_view text, std::string_view fileName);

enum class RouteResult {
    NotOpened, // the file could not be opened; nothing shown
    Measured,  // the length was shown
    Rejected,  // the route could not be measured; one message said why
    Stopped,   // reading gave up waiting for data (Services::stopReadingOn); nothing shown
};

// A measured route file's tours, as city numbers from 0 (the depot), and
// the length of each.
struct MeasuredRoute {
    std::vector<std::vector<int16_t>> tours;
    std::vector<double> lengths;
};

// Shows the length of the route in the file named by the Setup's FileName.
// The world is not changed. The file is a native route file or a TSPLIB tour
// file, whose tours are measured one by one and summed. When measured, the
// tours go to `measured` if one is given.
RouteResult evaluateRouteFile(const World& world, const Setup& setup,
                              MeasuredRoute* measured = nullptr);
// The same for a file's text held in memory: Measured or Rejected.
RouteResult evaluateRouteText(const World& world, std::string_view text, std::string_view fileName,
                              MeasuredRoute* measured = nullptr);

} // namespace halvane
