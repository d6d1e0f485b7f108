/*
 * Turns the text of a TSP or CVRP file into the cities, distances and loads of a world.
 * InstanceReader first gathers all entries into an Instance, checks that they fit together and
 * builds a full symmetric distance table. Only when that has succeeded does importTsplibText write
 * to the world, so a rejected file leaves it as it was. The entries may come in nearly any order,
 * but DIMENSION must precede the sections and a matrix format its matrix.
 */
#include "world/tsplib_import.h"

#include "services/services.h"
#include "world/drawn_points.h"
#include "world/file_order.h"
#include "world/fleet_bound.h"
#include "world/leg_limit.h"
#include "world/tsplib_distance.h"
#include "world/tsplib_text.h"
#include "world/world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace halvane {

namespace {

// Coordinates beyond this cannot make a distance above maxDistance.
constexpr double maxCoordinate = 1'000'000.0;

enum class MatrixFormat { FullMatrix, UpperRow, LowerRow, UpperDiagRow, LowerDiagRow };

struct NamedWeightType {
    std::string_view name;
    EdgeWeightType type;
};
constexpr std::array<NamedWeightType, 5> weightTypes = {{
    {"EUC_2D", EdgeWeightType::Euc2D},
    {"CEIL_2D", EdgeWeightType::Ceil2D},
    {"ATT", EdgeWeightType::Att},
    {"GEO", EdgeWeightType::Geo},
    {"EXPLICIT", EdgeWeightType::Explicit},
}};

struct NamedFormat {
    std::string_view name;
    MatrixFormat format;
};
// FUNCTION is not listed, as it names no matrix; readFormat accepts it by itself.
constexpr std::array<NamedFormat, 5> matrixFormats = {{
    {"FULL_MATRIX", MatrixFormat::FullMatrix},
    {"UPPER_ROW", MatrixFormat::UpperRow},
    {"LOWER_ROW", MatrixFormat::LowerRow},
    {"UPPER_DIAG_ROW", MatrixFormat::UpperDiagRow},
    {"LOWER_DIAG_ROW", MatrixFormat::LowerDiagRow},
}};

// The columns j of row i that a matrix format lists, as [first, last).
std::pair<int, int> columnsOf(MatrixFormat format, int i, int n) {
    // With n = 4 and i = 1, UpperRow gives columns 2 and 3, LowerRow column 0, UpperDiagRow 1 to 3
    // and LowerDiagRow 0 and 1. Equal ends mean that the row lists nothing, as the last row does
    // under UpperRow.
    switch (format) {
    case MatrixFormat::FullMatrix:
        return {0, n};
    case MatrixFormat::UpperRow:
        return {i + 1, n};
    case MatrixFormat::LowerRow:
        return {0, i};
    case MatrixFormat::UpperDiagRow:
        return {i, n};
    case MatrixFormat::LowerDiagRow:
        return {0, i + 1};
    }
    return {0, 0};
}

// Rebuilds a line for a message from its values, with one space between them whatever stood there
// in the file.
std::string joined(const std::vector<std::string_view>& values) {
    std::string text;
    for (std::string_view v : values) {
        text.append(text.empty() ? "" : " ").append(v);
    }
    return text;
}

// What the file says, gathered before any of it reaches the world.
struct Instance {
    // Stays empty until readType has accepted a TYPE, which is how complete() notices that it is
    // missing.
    std::string type;
    // 0 means that no DIMENSION has been read yet; the sections are refused until it is positive.
    int n = 0;
    std::optional<EdgeWeightType> weightType;
    std::string weightTypeName;
    std::string formatName; // empty when not given
    // Unset after FUNCTION too, so a matrix section or EXPLICIT is refused just as if no format
    // had been given.
    std::optional<MatrixFormat> format;
    std::vector<Point> coordinates; // empty without a NODE_COORD_SECTION
    std::vector<Point> display;     // empty without a DISPLAY_DATA_SECTION
    std::vector<int32_t> weights;   // n x n, empty without an EDGE_WEIGHT_SECTION
    std::optional<int32_t> capacity;
    std::optional<int32_t> vehicles;
    std::vector<int32_t> demands; // empty without a DEMAND_SECTION
};

// Reads a file in one pass over its keywords and keeps the first failure's message. Its view of
// the world is const: the world is asked for its flags only, and nothing read here changes it.
class InstanceReader {
public:
    InstanceReader(std::string_view text, std::string_view fileName, const World& world)
        : in_(text, fileName), world_(world) {}

    // The whole file; false after a failure.
    bool read() {
        // A repeated keyword is refused, not taken as a replacement. A second DIMENSION, for
        // example, would change n after a section had been sized by the first.
        std::set<std::string> seen;
        std::string keyword;
        std::string value;
        while (in_.nextKeyword(keyword, value)) {
            if (!seen.insert(keyword).second) {
                return in_.fail(keyword + " appears twice");
            }
            // EOF ends the reading, whatever follows it. A file that simply stops is accepted too,
            // as the loop then ends by itself.
            if (keyword == "EOF") {
                break;
            }
            if (!readEntry(keyword, value)) {
                return false;
            }
        }
        // The loop also ends when the reader failed, hence the first test. The order of the others
        // matters: complete() makes sure of the weight type and its data, which buildTable() uses
        // without asking again, and the first check to fail ends the chain.
        return !in_.failed() && complete() && completeLoads() && buildTable();
    }

    // For an EXPLICIT file the weights in here are empty once read() succeeded, because
    // buildTable() has swapped them into the table.
    const Instance& instance() const { return is_; }
    // The n x n distance table, row by row, once read() succeeded.
    const std::vector<int32_t>& table() const { return table_; }
    const std::string& failure() const { return in_.failure(); }

private:
    bool readEntry(const std::string& keyword, const std::string& value) {
        // These are accepted so that the file can be read, but their values are dropped.
        if (keyword == "NAME" || keyword == "COMMENT" || keyword == "DISTANCE") {
            return true;
        }
        if (keyword == "CAPACITY") {
            return readPositive(keyword, value, std::numeric_limits<int32_t>::max(), is_.capacity);
        }
        // With the limit checked here, fleetOf can narrow the number without a check of its own.
        if (keyword == "VEHICLES") {
            return readPositive(keyword, value, World::maxFleet, is_.vehicles);
        }
        if (keyword == "TYPE") {
            return readType(value);
        }
        if (keyword == "DIMENSION") {
            return readDimension(value);
        }
        if (keyword == "EDGE_WEIGHT_TYPE") {
            return readWeightType(value);
        }
        if (keyword == "EDGE_WEIGHT_FORMAT") {
            return readFormat(value);
        }
        // Only the spelling is checked here and for DISPLAY_DATA_TYPE. Whether there are points is
        // judged later by the sections that were found.
        if (keyword == "NODE_COORD_TYPE") {
            return oneOf(keyword, value, {"TWOD_COORDS", "NO_COORDS"});
        }
        if (keyword == "DISPLAY_DATA_TYPE") {
            return oneOf(keyword, value, {"COORD_DISPLAY", "TWOD_DISPLAY", "NO_DISPLAY"});
        }
        if (keyword == "NODE_COORD_SECTION") {
            return needDimension(keyword) && readPoints(is_.coordinates);
        }
        if (keyword == "DISPLAY_DATA_SECTION") {
            return needDimension(keyword) && readPoints(is_.display);
        }
        if (keyword == "EDGE_WEIGHT_SECTION") {
            return needDimension(keyword) && readWeights();
        }
        if (keyword == "DEMAND_SECTION") {
            return needDimension(keyword) && readDemands();
        }
        if (keyword == "DEPOT_SECTION") {
            return needDimension(keyword) && readDepot();
        }
        // Known keywords that cannot be imported get a message of their own, which tells them from
        // misspelt ones.
        if (keyword == "EDGE_DATA_FORMAT" || keyword == "EDGE_DATA_SECTION" ||
            keyword == "FIXED_EDGES_SECTION" || keyword == "TOUR_SECTION") {
            return in_.fail(keyword + " is not supported in a world file");
        }
        return in_.fail("unknown keyword " + keyword);
    }

    bool readType(const std::string& value) {
        if (value != "TSP" && value != "CVRP") {
            return in_.fail("TYPE " + value +
                            " is not supported; TSP and CVRP files can be imported");
        }
        // The file holds cities and no packs, so the world's flags must ask for exactly that:
        // ROUTING set and PACKING clear. Refusing here, at the TYPE entry, spares reading the
        // sections.
        if (!world_.testFlags(flag::ROUTING)) {
            return in_.fail("a " + value + " file holds cities; set ROUTING to import it");
        }
        if (world_.testFlags(flag::PACKING)) {
            return in_.fail("a " + value +
                            " file holds no packs; clear PACKING to import its cities, or give "
                            "the packs in the native world format");
        }
        is_.type = value;
        return true;
    }

    bool readDimension(const std::string& value) {
        int64_t n = 0;
        if (!parseWhole(value, n) || n < 1) {
            return in_.fail("expected DIMENSION as a number from 1 to " +
                            std::to_string(World::maxNodes) + ", found '" + value + "'");
        }
        // A number that is well formed but too large gets its own message. The value is narrowed
        // to int only after both checks.
        if (n > World::maxNodes) {
            return in_.fail("DIMENSION " + value + " is more than the " +
                            std::to_string(World::maxNodes) + " cities a world holds");
        }
        is_.n = static_cast<int>(n);
        return true;
    }

    // Sets the slot only on success, so an empty one still means that the entry was not given. As
    // `most` is an int32_t, a number that passes the check survives the narrowing.
    bool readPositive(const std::string& keyword, const std::string& value, int32_t most,
                      std::optional<int32_t>& slot) {
        int64_t number = 0;
        if (!parseWhole(value, number) || number < 1 || number > most) {
            return in_.fail("expected " + keyword + " as a whole number from 1 to " +
                            std::to_string(most) + ", found '" + value + "'");
        }
        slot = static_cast<int32_t>(number);
        return true;
    }

    bool readWeightType(const std::string& value) {
        for (const NamedWeightType& t : weightTypes) {
            if (t.name == value) {
                is_.weightType = t.type;
                is_.weightTypeName = value;
                return true;
            }
        }
        return in_.fail("EDGE_WEIGHT_TYPE " + value +
                        " is not supported; EUC_2D, CEIL_2D, ATT, GEO and EXPLICIT are");
    }

    bool readFormat(const std::string& value) {
        is_.formatName = value;
        // FUNCTION says that the distances are computed from coordinates, so no matrix format is
        // set.
        if (value == "FUNCTION") {
            return true;
        }
        for (const NamedFormat& f : matrixFormats) {
            if (f.name == value) {
                is_.format = f.format;
                return true;
            }
        }
        return in_.fail("EDGE_WEIGHT_FORMAT " + value +
                        " is not supported; FUNCTION, FULL_MATRIX, UPPER_ROW, LOWER_ROW, "
                        "UPPER_DIAG_ROW and LOWER_DIAG_ROW are");
    }

    bool oneOf(const std::string& keyword, const std::string& value,
               std::initializer_list<std::string_view> accepted) {
        if (std::find(accepted.begin(), accepted.end(), value) != accepted.end()) {
            return true;
        }
        return in_.fail(keyword + " " + value + " is not supported");
    }

    // The sections size their arrays and count their lines by n, so it has to be known before they
    // start.
    bool needDimension(const std::string& section) {
        return is_.n > 0 || in_.fail(section + " comes before DIMENSION");
    }

    // A node number from 1 to n, given once; returns the city's index.
    std::optional<int> node(std::string_view value, std::vector<bool>& given) {
        int64_t k = 0;
        if (!parseWhole(value, k) || k < 1 || k > is_.n) {
            in_.fail("expected a node number from 1 to " + std::to_string(is_.n) + ", found '" +
                     std::string(value) + "'");
            return std::nullopt;
        }
        // The file counts from 1 and the world from 0, so node 1 becomes city 0, the depot.
        const auto i = static_cast<std::size_t>(k - 1);
        if (given[i]) {
            in_.fail("node " + std::to_string(k) + " appears twice");
            return std::nullopt;
        }
        given[i] = true;
        return static_cast<int>(i);
    }

    // n lines "node x y", the nodes in any order.
    bool readPoints(std::vector<Point>& points) {
        points.assign(static_cast<std::size_t>(is_.n), Point{});
        std::vector<bool> given(points.size(), false);
        std::vector<std::string_view> values;
        // The loop takes exactly n lines, and node() refuses repeats and numbers outside 1 .. n.
        // So n good lines cover every node, and no search for gaps is needed; readDemands relies
        // on the same.
        for (int line = 0; line < is_.n; ++line) {
            const std::string expected = "a node number, x and y";
            if (!in_.nextLine(values, expected)) {
                return false;
            }
            if (values.size() != 3) {
                return in_.fail("expected " + expected + ", found '" + joined(values) + "'");
            }
            const std::optional<int> i = node(values[0], given);
            if (!i) {
                return false;
            }
            // The values are parsed straight into the point. A bad line may leave it half written,
            // which does no harm because the whole instance is then given up.
            Point& p = points[static_cast<std::size_t>(*i)];
            if (!parseReal(values[1], p.x) || !parseReal(values[2], p.y) ||
                std::abs(p.x) > maxCoordinate || std::abs(p.y) > maxCoordinate) {
                // The range is spelled out in this message, so it has to be changed together with
                // maxCoordinate.
                return in_.fail("expected x and y of node " + std::to_string(*i + 1) +
                                " as numbers from -1000000 to 1000000, found '" + joined(values) +
                                "'");
            }
        }
        return true;
    }

    bool readWeights() {
        // The values are placed as they are read, which takes the format; one given after the
        // section would come too late.
        if (!is_.format) {
            return in_.fail(
                "EDGE_WEIGHT_SECTION needs an EDGE_WEIGHT_FORMAT of a matrix before it");
        }
        const int n = is_.n;
        // Up to 128 cities a leg may be 10000000 long; with 256 cities it is 5000000. A route of n
        // such legs thus stays within 32 bits.
        const int64_t longest = maxLeg(n);
        is_.weights.assign(static_cast<std::size_t>(n * n), 0);
        const auto at = [&](int i, int j) -> int32_t& {
            return is_.weights[static_cast<std::size_t>(i * n + j)];
        };
        // Whether a full matrix gave d(i, j) already, so that d(j, i) must match it.
        const auto givenBefore = [&](int i, int j) {
            // Rows are read from the top, so when row 2 reaches column 0, the value for row 0,
            // column 2 is already there to compare with. The triangular formats give each pair
            // once and have nothing to compare.
            return *is_.format == MatrixFormat::FullMatrix && i < j;
        };
        for (int i = 0; i < n; ++i) {
            const auto [first, last] = columnsOf(*is_.format, i, n);
            for (int j = first; j < last; ++j) {
                const std::string what = "the distance from node " + std::to_string(i + 1) +
                                         " to node " + std::to_string(j + 1);
                std::string_view value;
                if (!in_.nextValue(value, what)) {
                    return false;
                }
                int64_t d = 0;
                if (!parseWhole(value, d) || d < 0 || d > longest) {
                    return in_.fail("expected " + what + " as a whole number from 0 to " +
                                    std::to_string(longest) + ", found '" + std::string(value) +
                                    "'");
                }
                // The value on the diagonal is dropped only after the check above, so it too must
                // be a whole number within the range.
                if (i == j) {
                    continue; // a city is no distance from itself, whatever the file says
                }
                if (givenBefore(j, i) && at(j, i) != d) {
                    return in_.fail("the matrix is not symmetric: " + what + " is " +
                                    std::string(value) + ", back is " + std::to_string(at(j, i)));
                }
                // Writing both directions makes a full table out of a triangular format. In a full
                // matrix the second writing of a pair repeats the same value, since a different
                // one was refused above.
                at(i, j) = static_cast<int32_t>(d);
                at(j, i) = static_cast<int32_t>(d);
            }
        }
        return true;
    }

    // n lines "node demand"; only a CVRP file's demands reach the world.
    bool readDemands() {
        std::vector<bool> given(static_cast<std::size_t>(is_.n), false);
        // complete() and completeLoads() take an empty vector for a missing section. As n is at
        // least 1 here, a section that was read is never empty.
        is_.demands.assign(static_cast<std::size_t>(is_.n), 0);
        std::vector<std::string_view> values;
        for (int line = 0; line < is_.n; ++line) {
            if (!in_.nextLine(values, "a node number and its demand")) {
                return false;
            }
            int64_t demand = 0;
            if (values.size() != 2) {
                return in_.fail("expected a node number and its demand, found '" + joined(values) +
                                "'");
            }
            const std::optional<int> i = node(values[0], given);
            if (!i) {
                return false;
            }
            // A demand of 0 is allowed for every node. The comparison with the capacity waits for
            // completeLoads(), because CAPACITY may come after this section.
            if (!parseWhole(values[1], demand) || demand < 0 ||
                demand > std::numeric_limits<int32_t>::max()) {
                return in_.fail("expected the demand of node " + std::string(values[0]) +
                                " as a whole number from 0, found '" + std::string(values[1]) +
                                "'");
            }
            is_.demands[static_cast<std::size_t>(*i)] = static_cast<int32_t>(demand);
        }
        return true;
    }

    // The depots up to -1; the world's depot is city 0, so only node 1 can be one.
    bool readDepot() {
        // The one list that passes is 1 followed by -1. A lone -1 names no depot, a second node is
        // refused whichever it is, and a first node other than 1 is refused as well. The section
        // itself may be left out, as complete() does not ask for it; city 0 is then the depot all
        // the same.
        int depots = 0;
        for (;;) {
            std::string_view value;
            if (!in_.nextValue(value, "a depot node or -1")) {
                return false;
            }
            int64_t k = 0;
            if (!parseWhole(value, k) || (k != -1 && (k < 1 || k > is_.n))) {
                return in_.fail("expected a depot node from 1 to " + std::to_string(is_.n) +
                                " or -1, found '" + std::string(value) + "'");
            }
            if (k == -1) {
                return depots == 1 || in_.fail("the DEPOT_SECTION names no depot");
            }
            if (++depots > 1) {
                return in_.fail("only one depot is supported, found node " + std::string(value) +
                                " as another");
            }
            if (k != 1) {
                return in_.fail("the depot must be node 1, found node " + std::string(value));
            }
        }
    }

    // What the sections read must add up to.
    bool complete() {
        // These three come first because the checks below read the weight type without testing for
        // it.
        for (const auto& [given, keyword] :
             {std::pair{!is_.type.empty(), "TYPE"}, std::pair{is_.n > 0, "DIMENSION"},
              std::pair{is_.weightType.has_value(), "EDGE_WEIGHT_TYPE"}}) {
            if (!given) {
                return in_.fail(std::string("the file ends without ") + keyword);
            }
        }
        // An explicit matrix needs no coordinates; if the file gives some, they serve only to
        // place the cities for drawing.
        if (*is_.weightType == EdgeWeightType::Explicit) {
            if (!is_.format) {
                return in_.fail(
                    "EDGE_WEIGHT_TYPE EXPLICIT needs an EDGE_WEIGHT_FORMAT of a matrix");
            }
            if (is_.weights.empty()) {
                return in_.fail("the file ends without the EDGE_WEIGHT_SECTION");
            }
            return true;
        }
        // A matrix next to a computed weight type would leave two sources for the same distances,
        // so the file is refused instead of one of them being ignored.
        if (!is_.weights.empty()) {
            return in_.fail("an EDGE_WEIGHT_SECTION needs EDGE_WEIGHT_TYPE EXPLICIT, not " +
                            is_.weightTypeName);
        }
        // Points of a DISPLAY_DATA_SECTION do not stand in for these, as distances are never
        // computed from them.
        if (is_.coordinates.empty()) {
            return in_.fail("the file ends without the NODE_COORD_SECTION that EDGE_WEIGHT_TYPE " +
                            is_.weightTypeName + " needs");
        }
        return true;
    }

    // A CVRP file's loads: every demand within the capacity, none at the depot.
    bool completeLoads() {
        // A TSP file passes without any of this; a CAPACITY or demands that it may hold are not
        // used.
        if (is_.type != "CVRP") {
            return true;
        }
        if (!is_.capacity) {
            return in_.fail("the file ends without the CAPACITY that a CVRP file needs");
        }
        if (is_.demands.empty()) {
            return in_.fail("the file ends without the DEMAND_SECTION that a CVRP file needs");
        }
        if (is_.demands[0] != 0) {
            return in_.fail("the depot, node 1, has demand " + std::to_string(is_.demands[0]) +
                            "; a depot's demand must be 0");
        }
        // A demand equal to the capacity still fills one truck and passes; a larger one would fit
        // into none. The loop starts at 1 because the depot was checked above.
        for (int i = 1; i < is_.n; ++i) {
            const int32_t demand = is_.demands[static_cast<std::size_t>(i)];
            if (demand > *is_.capacity) {
                return in_.fail("the demand " + std::to_string(demand) + " of node " +
                                std::to_string(i + 1) + " is more than the CAPACITY " +
                                std::to_string(*is_.capacity) + " of a truck");
            }
        }
        return true;
    }

    // The table of the matrix read, or of the distances between the
    // coordinates, each of which must be a leg the world takes.
    bool buildTable() {
        if (*is_.weightType == EdgeWeightType::Explicit) {
            // readWeights() has already checked range and symmetry, so the matrix is handed over
            // as it is, without a copy.
            is_.weights.swap(table_);
            return true;
        }
        const auto n = static_cast<std::size_t>(is_.n);
        const int64_t longest = maxLeg(is_.n);
        table_.assign(n * n, 0);
        for (std::size_t i = 0; i < n; ++i) {
            // Each pair is computed once and written in both directions; the diagonal keeps the 0
            // from assign().
            for (std::size_t j = i + 1; j < n; ++j) {
                const double d =
                    tsplibDistance(*is_.weightType, is_.coordinates[i], is_.coordinates[j]);
                // Compared while still a double, so that a value too large for 32 bits is caught
                // before the casts below. With 200 cities the limit is 6400000.
                if (d > double(longest)) {
                    return in_.fail("the distance from node " + std::to_string(i + 1) +
                                    " to node " + std::to_string(j + 1) + " is " +
                                    std::to_string(int64_t(d)) + ", more than the " +
                                    std::to_string(longest) + " that a world of " +
                                    std::to_string(n) + " cities takes");
                }
                table_[i * n + j] = static_cast<int32_t>(d);
                table_[j * n + i] = static_cast<int32_t>(d);
            }
        }
        return true;
    }

    TsplibText in_;
    const World& world_;
    Instance is_;
    std::vector<int32_t> table_;
};

// A CVRP file without VEHICLES has enough trucks that capacity alone
// decides: any fit of the demands into trucks of the capacity needs fewer
// than twice the lower bound, and no route serves fewer than one customer.
int16_t fleetOf(const Instance& is) {
    // A number given in the file is taken as it stands; the estimate below is only for files
    // without one.
    if (is.vehicles) {
        return static_cast<int16_t>(*is.vehicles);
    }
    // Single demands may come close to the 32-bit limit, so their sum is kept in 64 bits.
    int64_t demand = 0;
    for (const int32_t d : is.demands) {
        demand += d;
    }
    const int64_t customers = is.n - 1;
    // With a lower bound of 3 trucks, 6 are enough; if there are only 4 customers, the fleet is 4.
    // A file with nothing but the depot has 0 customers, and the clamp below still gives it one
    // truck.
    const int64_t enough = 2 * int64_t{fleetLowerBound(demand, *is.capacity)};
    return static_cast<int16_t>(
        std::clamp<int64_t>(std::min(customers, enough), 1, World::maxFleet));
}

// Without coordinates to draw, the cities stand evenly on a circle in file order.
std::vector<Point> circle(int n) {
    std::vector<Point> points;
    for (int i = 0; i < n; ++i) {
        // The circle has its centre at 500, 500 and a radius of 500. Four cities come to (1000,
        // 500), (500, 1000), (0, 500) and (500, 0).
        const double angle = 2.0 * 3.14159265358979323846 * i / n;
        points.push_back({std::round(500.0 + 500.0 * std::cos(angle)),
                          std::round(500.0 + 500.0 * std::sin(angle))});
    }
    return points;
}

} // namespace

// Works in two halves: everything that can reject the file happens in reader.read(), and from
// there on the world is filled without a way back. The instance and the table are references into
// the reader, which therefore has to live to the end.
ImportResult importTsplibText(World& world, std::string_view text, std::string_view fileName) {
    InstanceReader reader(text, fileName, world);
    if (!reader.read()) {
        world.services().information(reader.failure());
        return ImportResult::Rejected;
    }
    const Instance& is = reader.instance();
    const std::vector<int32_t>& table = reader.table();
    const bool loads = is.type == "CVRP";
    // Points meant for display are preferred, then the coordinates, then the circle. The choice
    // affects where the cities are shown, not the distances, which come from the table.
    const Drawn d = drawn(!is.display.empty()       ? is.display
                          : !is.coordinates.empty() ? is.coordinates
                                                    : circle(is.n));
    // Room has to be made before the loop writes to the cities by index.
    world.roomForCities(is.n);
    // This comes before the loop because the loop sets the masses of a CVRP file.
    world.forgetLoads();
    for (int i = 0; i < is.n; ++i) {
        City& city = world.cities[static_cast<std::size_t>(i)];
        city.x = d.cities[static_cast<std::size_t>(i)][0];
        city.y = d.cities[static_cast<std::size_t>(i)][1];
        city.pack.id = static_cast<int16_t>(i);
        // The first row of the table holds the distances from the depot, so a customer 250 away
        // gets a penalty of 750 and one at distance 0 gets 1. The limit on a leg keeps the product
        // well within 32 bits.
        if (loads) {
            city.mass = is.demands[static_cast<std::size_t>(i)];
            // A pack left behind costs more than a truck of its own to its
            // city and back, so that a plan leaves none behind while a
            // truck is free; the depot's pack is never delivered.
            city.pack.penalty =
                i == 0 ? 0x7FFFFFFF : std::max(1, 3 * table[static_cast<std::size_t>(i)]);
        }
    }
    world.setCitiesInUse(static_cast<int16_t>(is.n));
    // The capacity is certain to be there for a CVRP file, as completeLoads() refuses one without
    // it. A TSP file resets capacity and fleet to 0, so nothing stays from the world before.
    world.massCapacity = loads ? *is.capacity : 0;
    world.fleet = loads ? fleetOf(is) : 0;
    world.worldSize = d.worldSize;
    // The table is used for the coordinate types too, because the rounding that TSPLIB prescribes
    // is already in it.
    world.setFlags(flag::GRMATRIX);
    world.takeDistances(table);

    // The length is printed with six decimals, so 7542 reads 7542.000000. It is the route through
    // the cities in file order, measured on the table just imported.
    std::array<char, 64> length{};
    std::snprintf(length.data(), length.size(), "%f",
                  fileOrderLength(is.n, world.testFlags(flag::RET2DEP), [&](int i, int j) {
                      return table[static_cast<std::size_t>(i * is.n + j)];
                  }));
    // One message, so that the workbench shows a CVRP file's loads in the import's box.
    std::string message =
        "Importing " + std::to_string(is.n) + " Cities\nRoute Length: " + length.data();
    if (loads) {
        // The total is taken from the world, so it depends on the masses written in the loop
        // above.
        message += "\nCapacity: " + std::to_string(world.massCapacity) +
                   " Demand: " + std::to_string(totalMass(world)) +
                   " Fleet: " + std::to_string(world.fleet);
    }
    world.services().information(message);
    return ImportResult::Imported;
}

} // namespace halvane
