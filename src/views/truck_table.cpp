/*
 * Turns a truck's tour into a row of figures and gives those figures out as text or as numbers to
 * sort by. A row is computed whole from the world and the tour, then stored under the truck's
 * index from 0, while the number it shows counts from 1. Text and numbers come from the same
 * stored row, so a cell changes only when a tour is copied again or the rows are resized. Reading
 * a cell does not check the row index, which must be below the size of rows().
 */
#include "views/truck_table.h"

#include "plan/load_rules.h"
#include "plan/tour.h"
#include "world/world.h"

#include <algorithm>
#include <cstdio>
#include <span>

namespace halvane {

namespace {

// A whole of 0 or less gives 0, so a truck without volume or a capacity of 0 divides nothing; 30
// of 120 gives 25.
double percent(double part, double whole) {
    return whole <= 0.0 ? 0.0 : 100.0 * part / whole;
}

// Each loaded pack tested as the packing tests it, against the packs loaded before it.
int ruleBreaksOf(const World& world, const Tour& tour) {
    const bool support = world.testFlags(flag::SUPPORT);
    const bool delivery = !tour.stops.empty();
    // Both rules concern placed packs, so a world that does not pack has no breaks. The delivery
    // order counts as set when the tour carries stops, not by a flag of the world.
    if (!world.testFlags(flag::PACKING) || (!support && !delivery)) {
        return 0;
    }
    int breaks = 0;
    for (int k = 0; k < tour.loadedCount; ++k) {
        const Placement& pack = tour.loaded[static_cast<std::size_t>(k)];
        // The first k packs in loading order; the first pack is tested against an empty span.
        const std::span<const Placement> before(tour.loaded.data(), static_cast<std::size_t>(k));
        // A pack that breaks both rules counts once, so the result is a number of packs and never
        // exceeds loadedCount.
        const bool broken = (support && !isSupported(pack, before, world.getSupportShare())) ||
                            (delivery && !keepsDeliveryOrder(pack, before, tour.stops));
        breaks += broken ? 1 : 0;
    }
    return breaks;
}

} // namespace

TruckRow truckRowOf(const World& world, int truck, const Tour& tour) {
    TruckRow row;
    row.truck = truck + 1;
    row.routed = world.testFlags(flag::ROUTING);
    if (row.routed) {
        // City 0 is the depot, so a route 0, 5, 3, 0 has 2 stops.
        row.stops = static_cast<int>(std::count_if(tour.cities.begin(),
                                                   tour.cities.begin() + tour.cityCount,
                                                   [](int16_t c) { return c != 0; }));
        // Tours hold lengths multiplied by the distance unit: 1250 at a unit of 100 gives 12.5.
        // The lower bound of 1 keeps a unit of 0 from dividing.
        row.length = static_cast<double>(tour.length) / std::max(world.distanceUnit, 1);
    }
    // A tour without a truck size of its own is measured against the world's truck.
    const Triple size = volume(tour.truck) > 0 ? tour.truck : world.getTruckSize();
    if (world.testFlags(flag::PACKING)) {
        row.volumePercent =
            percent(static_cast<double>(tour.volSum), static_cast<double>(volume(size)));
    }
    if (world.countsMass()) {
        row.massPercent =
            percent(static_cast<double>(tour.massSum), static_cast<double>(world.massCapacity));
    }
    if (world.testFlags(flag::PACKING) || world.countsMass()) {
        row.packsLeft = std::max(0, tour.packCount - tour.loadedCount);
    }
    row.ruleBreaks = ruleBreaksOf(world, tour);
    return row;
}

// The rows of a new world's genesis come before its views and stay.
void TruckTable::keepTrucks(int trucks) {
    const std::size_t kept = rows_.size();
    rows_.resize(static_cast<std::size_t>(std::max(trucks, 0)));
    // Only added rows get a number here; going from 2 rows to 4 numbers trucks 3 and 4 and leaves
    // the first two as they were.
    for (std::size_t t = kept; t < rows_.size(); ++t) {
        rows_[t].truck = static_cast<int>(t) + 1;
    }
}

void TruckTable::copyTour(const World& world, int truck, const Tour& tour) {
    if (truck < 0) {
        return;
    }
    // A tour may arrive before the rows are sized: truck 4 on 2 rows grows the table to 5.
    if (static_cast<int>(rows_.size()) <= truck) {
        keepTrucks(truck + 1);
    }
    rows_[static_cast<std::size_t>(truck)] = truckRowOf(world, truck, tour);
}

const char* TruckTable::heading(Column column) {
    switch (column) {
    case Truck:
        return "Truck";
    case Stops:
        return "Stops";
    case Length:
        return "Route length";
    case Volume:
        return "Volume loaded (%)";
    case Mass:
        return "Mass (% of capacity)";
    case PacksLeft:
        return "Packs left behind";
    case RuleBreaks:
        return "Rule breaks";
    case columnCount:
        break;
    }
    return "";
}

double TruckTable::value(int row, Column column) const {
    const TruckRow& r = rows_[static_cast<std::size_t>(row)];
    switch (column) {
    case Truck:
        return r.truck;
    case Stops:
        return r.stops;
    case Length:
        return r.length;
    case Volume:
        // Missing percentages become -1, which sorts them below a true 0.
        return r.volumePercent.value_or(-1.0);
    case Mass:
        return r.massPercent.value_or(-1.0);
    case PacksLeft:
        return r.packsLeft;
    case RuleBreaks:
        return r.ruleBreaks;
    case columnCount:
        break;
    }
    return 0.0;
}

std::string TruckTable::cell(int row, Column column) const {
    const TruckRow& r = rows_[static_cast<std::size_t>(row)];
    char text[32];
    if (!r.routed && (column == Stops || column == Length)) {
        return {};
    }
    switch (column) {
    case Length:
        // A whole length shows without decimals, others with two: 12 gives "12" and 12.5 gives
        // "12.50".
        std::snprintf(text, sizeof text,
                      r.length == static_cast<long long>(r.length) ? "%.0f" : "%.2f", r.length);
        return text;
    case Volume:
        if (!r.volumePercent) {
            return {};
        }
        std::snprintf(text, sizeof text, "%.1f", *r.volumePercent);
        return text;
    case Mass:
        if (!r.massPercent) {
            return {};
        }
        std::snprintf(text, sizeof text, "%.1f", *r.massPercent);
        return text;
    default:
        // The columns left here hold whole numbers, which pass through the double of value()
        // unchanged.
        return std::to_string(static_cast<long long>(value(row, column)));
    }
}

} // namespace halvane
