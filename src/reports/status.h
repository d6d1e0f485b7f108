#pragma once

#include <string>
#include <vector>

namespace halvane {

class Statistics;
class World;

// The status display's lines 1, 2, 3, ... in order: the world, each
// population's figures, then every operator whose share since genesis is
// above 0.1 percent. Before genesis only "Awaiting Genesis ...".
std::vector<std::string> statusLines(const World& world, const Statistics& statistics);

} // namespace halvane
