/*
 * Writes a plan's routes as the text of a TSPLIB tour file and saves it.
 */
#include "reports/tour_export.h"

#include "plan/individual.h"
#include "reports/append_format.h"
#include "services/file_text.h"
#include "services/services.h"
#include "world/world.h"

#include <filesystem>

namespace halvane {

std::string tourFileText(const Individual& plan, std::string_view name) {
    const World& world = plan.world();
    std::string text;
    // Only the last part of the path goes into the NAME line: "out/best.tour" gives "best.tour".
    appendFormat(text, "NAME : %s\n", std::filesystem::path(name).filename().string().c_str());
    appendFormat(text, "COMMENT : Best plan of Halvane, fitness %d\n", plan.getFitness());
    appendFormat(text, "TYPE : TOUR\nDIMENSION : %d\nTOUR_SECTION\n", world.getCities());
    int written = 0;
    for (int t = 0; t < world.getTrucks(); ++t) {
        const Tour& tour = plan.tour(t);
        if (tour.cityCount == 0) {
            continue; // an empty tour would read as the end of the section
        }
        for (int i = 0; i < tour.cityCount; ++i) {
            appendFormat(text, "%d\n", tour.city(i) + 1);
        }
        text += "-1\n";
        ++written;
    }
    // Routes 0 2 and 0 1 give 1, 3, -1, 1, 2, -1 and then this further -1. One route ends with its
    // own -1, and without any route EOF follows the section header directly.
    if (written > 1) {
        text += "-1\n";
    }
    text += "EOF\n";
    return text;
}

bool writeTourFile(const Individual& plan, Services& services, const std::string& name) {
    return writeWholeFile(services, name, tourFileText(plan, name));
}

} // namespace halvane
