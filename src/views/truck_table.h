#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace halvane {

class Tour;
class World;

// One truck of the best plan in figures.
struct TruckRow {
    int truck = 0; // from 1
    // Whether the world routes: without, the stops and the length show empty.
    bool routed = false;
    // The route's cities other than the depot; 0 when the world does not route.
    int stops = 0;
    // In the world's own units, as its file gives distances.
    double length = 0.0;
    // The loaded packs' volume in per cent of the truck's, when the world packs.
    std::optional<double> volumePercent;
    // The loaded mass in per cent of the capacity, when the world counts masses.
    std::optional<double> massPercent;
    // Packs assigned to the truck that did not fit or were left for their mass.
    int packsLeft = 0;
    // Loaded packs that break a loading rule that is set (SUPPORT, DELIVERY)
    // against the packs loaded before them.
    int ruleBreaks = 0;
};

TruckRow truckRowOf(const World& world, int truck, const Tour& tour);

// The truck table: a row per tour of the best plan, kept as the views keep
// their tours, and its cells in words and units.
class TruckTable {
public:
    enum Column { Truck, Stops, Length, Volume, Mass, PacksLeft, RuleBreaks, columnCount };

    // A new world's plans have this many tours; the rows of further trucks go.
    void keepTrucks(int trucks);
    void copyTour(const World& world, int truck, const Tour& tour);

    const std::vector<TruckRow>& rows() const { return rows_; }
    // The header of a column, with its unit.
    static const char* heading(Column column);
    // A cell as the table shows it; the stops and length empty without
    // routing, the volume without packing, the mass without masses.
    std::string cell(int row, Column column) const;
    // A cell's number, for sorting.
    double value(int row, Column column) const;

private:
    std::vector<TruckRow> rows_;
};

} // namespace halvane
