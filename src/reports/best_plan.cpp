/*
 * Turns a plan into text in two forms. The short report gives each truck's length and their sum,
 * and for a world of several packs also the feasibility, for which the plan goes through
 * loadingPlanOf and planFault. The full dump joins one block per truck, labelled lines or nested
 * lists as the LISP flag picks. Either form is built up in a string before reportBest shows it or
 * writeBest hands it to writeWholeFile.
 */
#include "reports/best_plan.h"

#include "plan/individual.h"
#include "reports/append_format.h"
#include "reports/loading_plan.h"
#include "reports/plan_fault.h"
#include "services/file_text.h"
#include "services/services.h"
#include "world/world.h"

namespace halvane {

namespace {

const City& cityOf(const World& world, int16_t number) {
    return world.cities[static_cast<std::size_t>(number)];
}

const Tour& tourOf(const Individual& plan, int truck) {
    return plan.tour(truck);
}

// The truck's mass against the capacity; without PACKING, where mass is the
// only load, also what it loaded and the penalty of what it left behind.
void appendMass(std::string& out, const Tour& tour) {
    const World& world = tour.world();
    appendFormat(out, "Mass: %lld  Capacity: %d\n", static_cast<long long>(tour.massSum),
                 world.massCapacity);
    if (!world.testFlags(flag::PACKING)) {
        appendFormat(out, "Load: %d  Assigned: %d  Penalty: %d\n", tour.loadedCount, tour.packCount,
                     tour.penalty);
    }
}

// The flags pick the sections, so a tour may show its route, its packs, its mass or several of
// these. The counts of loaded and assigned packs come at most once: here under PACKING, otherwise
// from appendMass, which leaves them out when PACKING is set.
void appendLabelled(std::string& out, const Tour& tour) {
    const World& world = tour.world();
    if (world.testFlags(flag::ROUTING)) {
        appendFormat(out, "Routelength: %d\n", tour.length);
        for (int i = 0; i < tour.cityCount; ++i) {
            const City& city = cityOf(world, tour.city(i));
            appendFormat(out, "%d %d\n", city.x, city.y);
        }
    }
    if (world.testFlags(flag::PACKING)) {
        appendFormat(out, "Load: %d  Assigned: %d\n", tour.loadedCount, tour.packCount);
        appendFormat(out, "Penalty: %d  VolSum: %lld\n", tour.penalty,
                     static_cast<long long>(tour.volSum));
        for (int i = 0; i < tour.loadedCount; ++i) {
            const Placement& pack = tour.loaded[static_cast<std::size_t>(i)];
            appendFormat(out, "D: %d %d %d L: %d %d %d\n", pack.size.x, pack.size.y, pack.size.z,
                         pack.location.x, pack.location.y, pack.location.z);
        }
    }
    if (world.countsMass()) {
        appendMass(out, tour);
    }
}

// Each flag set adds one list, with no separator between the two: cities at 3 4 and 5 6 give ((3
// 4)(5 6)), and a pack of size 2 2 1 at the origin then adds (((2 2 1)(0 0 0))). A list without
// entries still shows as ().
void appendList(std::string& out, const Tour& tour) {
    const World& world = tour.world();
    if (world.testFlags(flag::ROUTING)) {
        out += '(';
        for (int i = 0; i < tour.cityCount; ++i) {
            const City& city = cityOf(world, tour.city(i));
            appendFormat(out, "(%d %d)", city.x, city.y);
        }
        out += ')';
    }
    if (world.testFlags(flag::PACKING)) {
        out += '(';
        for (int i = 0; i < tour.loadedCount; ++i) {
            const Placement& pack = tour.loaded[static_cast<std::size_t>(i)];
            appendFormat(out, "((%d %d %d)(%d %d %d))", pack.size.x, pack.size.y, pack.size.z,
                         pack.location.x, pack.location.y, pack.location.z);
        }
        out += ')';
    }
}

} // namespace

double reportLength(const Tour& tour) {
    // An empty route (ROUTING clear) has no length and no closing leg to read.
    if (tour.cityCount == 0) {
        return 0.0;
    }
    if (tour.world().testFlags(flag::GRMATRIX)) {
        return tour.length;
    }
    return tour.euclideanLength();
}

std::string reportBestText(const Individual& best) {
    const World& world = best.world();
    std::string text;
    double sum = 0.0;
    for (int t = 0; t < best.world().getTrucks(); ++t) {
        const Tour& tour = tourOf(best, t);
        const double length = reportLength(tour);
        appendFormat(text, "Truck: %d Length: %.4f", t + 1, length);
        if (world.severalPacks()) {
            // The cast comes before the division, so the fraction survives for the two decimals: a
            // mass of 1250 with a unit of 100 prints 12.50.
            appendFormat(text, " Mass: %.2f", double(tour.massSum) / world.massUnit);
        } else if (world.countsMass()) {
            appendFormat(text, " Mass: %lld", static_cast<long long>(tour.massSum));
        }
        text += '\n';
        // The lengths are added unrounded, so the sum can differ in its last decimal from the
        // printed ones: three of 0.00004 each print 0.0000 but sum to 0.0001.
        sum += length;
    }
    appendFormat(text, "Fitness: %.4f\n", sum);
    if (world.severalPacks()) {
        const std::string fault = planFault(world, loadingPlanOf(best));
        // An empty fault means feasible. The joined "no, " text is a temporary that lives until
        // the whole call ends, so its c_str() stays valid while it is formatted.
        appendFormat(text, "Distance: %.2f\nFeasible: %s\n", sum / world.distanceUnit,
                     fault.empty() ? "yes" : ("no, " + fault).c_str());
    }
    return text;
}

void reportBest(const Individual& best, Services& services) {
    services.information(reportBestText(best));
}

std::string tourDumpText(const Tour& tour) {
    std::string text;
    if (tour.world().testFlags(flag::LISP)) {
        appendList(text, tour);
    } else {
        appendLabelled(text, tour);
    }
    return text;
}

// Trucks are numbered from 0 here but from 1 in reportBestText, and the fitness is the plan's own
// integer figure, not the sum of the lengths.
std::string bestPlanText(const Individual& best) {
    const bool lisp = best.world().testFlags(flag::LISP);
    std::string text;
    if (lisp) {
        text += '(';
    } else {
        appendFormat(text, "Fitness: %d\n", best.getFitness());
    }
    for (int t = 0; t < best.world().getTrucks(); ++t) {
        appendFormat(text, "Truck: %d\n", t);
        text += tourDumpText(tourOf(best, t));
    }
    if (lisp) {
        text += ')';
    }
    return text;
}

bool writeBest(const Individual& best, Services& services, const std::string& name) {
    if (!writeWholeFile(services, name, bestPlanText(best))) {
        services.information("Write Error (" + name + ") !");
        return false;
    }
    return true;
}

} // namespace halvane
