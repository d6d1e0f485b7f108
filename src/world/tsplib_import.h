#pragma once

#include "world/import.h"

#include <string_view>

namespace halvane {

class World;

// Reads a TSPLIB TSP or VRPLIB CVRP file (the text of a file that
// isTsplibText recognised) into the world: node k becomes city k - 1, so node
// 1, the depot, is city 0. The distance table is filled with TSPLIB's
// distances and GRMATRIX is set, so that route lengths, the report and the
// route file all measure with the file's distances. The cities' coordinates
// are those of the display data, else the node coordinates, moved and scaled
// into the 16-bit range when they do not fit. A file the world cannot take is
// rejected with one message naming the file, the line and the problem, and
// the world keeps what it had. Needs ROUTING set and PACKING clear: these
// files carry no packs.
ImportResult importTsplibText(World& world, std::string_view text, std::string_view fileName);

} // namespace halvane
