/*
 * Reads the text of a 3L-CVRP file and turns it into a world of cities, packs and a distance
 * table. The reader walks the sections in file order and gathers them in an Instance, where later
 * sections are checked against earlier ones. It then computes the table from the file's own
 * coordinates. The world's cities and packs are written after both steps have succeeded, so a
 * rejected file leaves them as they were. Whether an import succeeds is decided by the reader's
 * failure text, which is empty as long as nothing went wrong.
 */
#include "world/cvrp3l_import.h"

#include "params/number_scan.h"
#include "services/services.h"
#include "world/drawn_points.h"
#include "world/file_order.h"
#include "world/leg_limit.h"
#include "world/tsplib_text.h"
#include "world/world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace halvane {

namespace {

// Table units per unit of the file: real distances kept to 10^-4, masses to
// the hundredth.
constexpr int32_t distanceUnit = 10'000;
constexpr int32_t massUnit = 100;
// In the file's own units, on either side of zero.
constexpr double maxCoordinate = 1'000'000.0;

// One line of the ITEMS section. The edges lie between 1 and 32767, and the mass is in hundredths
// and at most the truck's capacity, so it fits 32 bits.
struct ItemType {
    std::string name;
    Triple size; // length x, width y, height z
    int32_t mass = 0;
    bool fragile = false;
};

// A node of the file. Node 0 is the depot, which keeps a demand of 0 and no items; the others have
// at least one item once the reading has succeeded.
struct Customer {
    Point at;
    int64_t demand = 0; // the number of items the CUSTOMERS line gives
    bool given = false;
    bool demandsGiven = false;
    // One entry per single item: a quantity of 3 puts the same index here three times.
    std::vector<int16_t> items; // type indices, in the order of its DEMANDS line
    // The sum over its items, in hundredths.
    int64_t mass = 0;
};

// What the file says, gathered before any of it reaches the world.
struct Instance {
    std::map<std::string, int64_t> counts; // the header's Number_of_... values
    int64_t capacity = 0;                  // in hundredths
    std::map<std::string, int64_t> cargo;  // CargoSpace_Length, _Width, _Height
    std::vector<Customer> nodes;           // the depot and the customers by number
    std::vector<ItemType> types;
    // From a type's name to its place in `types`; std::less<> lets a string_view be looked up
    // without building a string.
    std::map<std::string, int16_t, std::less<>> typeIndex;
    int64_t itemCount = 0;

    // Throws for an absent key, so it may be called only after readHeader has succeeded, which
    // makes sure of the four counts.
    int64_t count(const std::string& key) const { return counts.at(key); }
    // The casts lose nothing, because readVehicle holds each edge to 1 to 32767 and insists on all
    // three.
    Triple cargoSpace() const {
        return Triple{static_cast<int16_t>(cargo.at("CargoSpace_Length")),
                      static_cast<int16_t>(cargo.at("CargoSpace_Width")),
                      static_cast<int16_t>(cargo.at("CargoSpace_Height"))};
    }
};

// A header key and the largest value it may have, itself allowed; the least is 1 for each of them.
struct Bound {
    std::string_view key;
    int64_t most;
};
// The header's counts and their limits: pack ids are 16 bits.
const std::array<Bound, 4> headerCounts = {{
    {"Number_of_Customers", World::maxNodes - 1},
    {"Number_of_Items", std::numeric_limits<int16_t>::max()},
    {"Number_of_ItemTypes", std::numeric_limits<int16_t>::max()},
    {"Number_of_Vehicles", World::maxFleet},
}};
const std::array<std::string_view, 3> cargoKeys = {"CargoSpace_Length", "CargoSpace_Width",
                                                   "CargoSpace_Height"};
// Axle data, which the loading rules leave aside.
const std::array<std::string_view, 4> ignoredVehicleKeys = {
    "Wheelbase", "Max_Mass_FrontAxle", "Max_Mass_RearAxle", "Distance_FrontAxle_CargoSpace"};

// One space between words, whatever the spacing in the file was.
std::string joined(const std::vector<std::string_view>& values) {
    std::string text;
    for (std::string_view v : values) {
        text.append(text.empty() ? "" : " ").append(v);
    }
    return text;
}

template <typename List> bool listed(const List& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Turns the inner unit back into the file's for messages: 1234 gives "12.34".
std::string hundredths(int64_t value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.2f", double(value) / massUnit);
    return text.data();
}

// Whether the item stands in the cargo space, its height kept, as it is or
// turned about the vertical axis.
bool fitsUpright(const Triple& item, const Triple& space) {
    // An edge may equal the space. An item of 20 x 60 x 30 goes into 60 x 25 x 30 only when
    // turned: 60 <= 60 and 20 <= 25.
    return item.z <= space.z &&
           ((item.x <= space.x && item.y <= space.y) || (item.y <= space.x && item.x <= space.y));
}

// Parses with early exit: a step that fails leaves its message in `in_` and returns false, and the
// callers pass the false on. Much of the code writes this as `condition || in_.fail(...)`, which
// relies on fail returning false.
class Cvrp3lReader {
public:
    Cvrp3lReader(std::string_view text, std::string_view fileName) : in_(text, fileName) {}

    bool read() {
        // The order is that of the file and also of need: the customers need the header's count,
        // the items need the capacity and cargo space, and the demands need the item types.
        // readHeader and readVehicle also consume the line that opens the section after them, so
        // readCustomers starts directly with its data.
        return readHeader() && readVehicle() && readCustomers() && readItems() && readDemands();
    }

    // Refers into the reader, so it lasts no longer than the reader does, and it is complete only
    // while failure() is empty.
    const Instance& instance() const { return is_; }
    const std::vector<int32_t>& table() const { return table_; }
    const std::string& failure() const { return in_.failure(); }
    // Lets the importer report a reason of its own through the same failure text.
    bool fail(const std::string& what) { return in_.fail(what); }

    // The table of real distances between the customers, each a leg the world takes.
    bool buildTable() {
        // Builds a square table row by row, with the leg from i to j at i * n + j. Each pair is
        // computed once and stored in both directions; the diagonal keeps the 0 from assign.
        const auto n = is_.nodes.size();
        // The longest leg allowed depends on the number of cities, the depot included.
        const int64_t longest = maxLeg(static_cast<int>(n));
        table_.assign(n * n, 0);
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = i + 1; j < n; ++j) {
                const Point& a = is_.nodes[i].at;
                const Point& b = is_.nodes[j].at;
                // Points (0, 0) and (3, 4) lie 5 apart and give 50000. The product needs 64 bits
                // before the check: corners of the allowed square are about 2.8 million apart,
                // which is some 28 billion table units.
                const int64_t d = std::llround(std::hypot(a.x - b.x, a.y - b.y) * distanceUnit);
                if (d > longest) {
                    return in_.fail("customers " + std::to_string(i) + " and " + std::to_string(j) +
                                    " lie too far apart for a world of " + std::to_string(n) +
                                    " cities");
                }
                table_[i * n + j] = static_cast<int32_t>(d);
                table_[j * n + i] = static_cast<int32_t>(d);
            }
        }
        return true;
    }

private:
    bool readWhole(std::string_view key, std::string_view value, int64_t least, int64_t most,
                   int64_t& number) {
        // Both limits are allowed values. The caller may use `number` only when this returns true.
        if (!parseWhole(value, number) || number < least || number > most) {
            return in_.fail("expected " + std::string(key) + " as a whole number from " +
                            std::to_string(least) + " to " + std::to_string(most) + ", found '" +
                            std::string(value) + "'");
        }
        return true;
    }

    // A real number of the file in hundredths, from 0 to `most` hundredths.
    bool readHundredths(std::string_view what, std::string_view value, int64_t most,
                        int64_t& number) {
        double real = 0.0;
        if (!parseReal(value, real) || real < 0.0 || real * massUnit > double(most)) {
            return in_.fail("expected " + std::string(what) + " as a number from 0 to " +
                            hundredths(most) + ", found '" + std::string(value) + "'");
        }
        // Rounds instead of cutting off, since decimals are rarely exact in binary: 0.29 * 100
        // comes out just below 29 and would otherwise become 28.
        number = std::llround(real * massUnit);
        return true;
    }

    // Lines "key value" up to the line `end`; each key once.
    template <typename Take>
    bool readKeys(std::string_view section, std::string_view end, const Take& take) {
        // Holds the keys of this section alone; each call starts with an empty set.
        std::set<std::string, std::less<>> seen;
        std::vector<std::string_view> values;
        for (;;) {
            if (!in_.nextLine(values, std::string(section) + " line or " + std::string(end))) {
                return false;
            }
            // The end line counts only when it stands alone. It is consumed here, so the next step
            // must not expect it again.
            if (values.size() == 1 && values[0] == end) {
                return true;
            }
            // Checked before the value is looked at, so a repeated key fails even when its value
            // is ignored.
            if (!seen.insert(std::string(values[0])).second) {
                return in_.fail(std::string(values[0]) + " appears twice");
            }
            if (values.size() < 2) {
                return in_.fail("expected a value after " + std::string(values[0]));
            }
            // Only the first word after the key is passed on; further words on the line have no
            // effect.
            if (!take(values[0], values[1])) {
                return false;
            }
        }
    }

    bool readHeader() {
        const bool read =
            readKeys("a header", "VEHICLE", [&](std::string_view key, std::string_view value) {
                // Accepted and dropped. Name, TimeWindows and Dist_type may also be left out,
                // since the check after the loop asks for the counts alone.
                if (key == "Name") {
                    return true;
                }
                if (key == "TimeWindows") {
                    return value == "0" || in_.fail("time windows are not supported (TimeWindows " +
                                                    std::string(value) + ")");
                }
                if (key == "Dist_type") {
                    // The only metric accepted, because buildTable computes straight-line
                    // distances.
                    return value == "descartes" ||
                           in_.fail("Dist_type " + std::string(value) +
                                    " is not supported; descartes (Euclidean) is");
                }
                for (const Bound& b : headerCounts) {
                    if (b.key == key) {
                        // The entry is created before the value is checked, but a bad value ends
                        // the reading, so it is not used.
                        return readWhole(key, value, 1, b.most, is_.counts[std::string(key)]);
                    }
                }
                return in_.fail("unknown header key " + std::string(key));
            });
        if (!read) {
            return false;
        }
        // Keys may come in whatever order, so completeness can be judged only at the end of the
        // section.
        for (const Bound& b : headerCounts) {
            if (!is_.counts.contains(std::string(b.key))) {
                return in_.fail("the header ends without " + std::string(b.key));
            }
        }
        return true;
    }

    bool readVehicle() {
        bool massGiven = false;
        const bool read =
            readKeys("a VEHICLE", "CUSTOMERS", [&](std::string_view key, std::string_view value) {
                if (key == "Mass_Capacity") {
                    massGiven = true;
                    // The limit is that of the world's 32-bit massCapacity, which counts
                    // hundredths; it allows up to 21474836.47 in the file's unit.
                    if (!readHundredths(key, value, std::numeric_limits<int32_t>::max(),
                                        is_.capacity)) {
                        return false;
                    }
                    // Tested after rounding, so a capacity of 0.004, which becomes 0 hundredths,
                    // is refused as well.
                    return is_.capacity > 0 ||
                           in_.fail("expected a Mass_Capacity above 0, found '" +
                                    std::string(value) + "'");
                }
                if (listed(cargoKeys, key)) {
                    return readWhole(key, value, 1, std::numeric_limits<int16_t>::max(),
                                     is_.cargo[std::string(key)]);
                }
                // These values must still be numbers, but they are not stored, and a file without
                // them is accepted.
                if (listed(ignoredVehicleKeys, key)) {
                    double ignored = 0.0;
                    return parseReal(value, ignored) ||
                           in_.fail("expected " + std::string(key) + " as a number, found '" +
                                    std::string(value) + "'");
                }
                return in_.fail("unknown VEHICLE key " + std::string(key));
            });
        if (!read) {
            return false;
        }
        if (!massGiven) {
            return in_.fail("the VEHICLE section ends without Mass_Capacity");
        }
        // cargoSpace() looks these keys up with at(), which throws for an absent one.
        for (std::string_view key : cargoKeys) {
            if (!is_.cargo.contains(std::string(key))) {
                return in_.fail("the VEHICLE section ends without " + std::string(key));
            }
        }
        return true;
    }

    // The next data line, past a column header whose first word is `header`.
    bool nextData(std::vector<std::string_view>& values, std::string_view expected,
                  std::string_view header) {
        if (!in_.nextLine(values, expected)) {
            return false;
        }
        // The column header is optional, and at most one is passed over per call. The first word
        // is read without a size check, which relies on nextLine giving at least one word.
        return values[0] != header || in_.nextLine(values, expected);
    }

    // The line that opens a section, its words as given.
    bool expectSection(std::string_view name) {
        std::vector<std::string_view> values;
        if (!in_.nextLine(values, "the " + std::string(name) + " section")) {
            return false;
        }
        // DEMANDS PER CUSTOMER comes as three words; joining them makes the comparison independent
        // of the spacing between them.
        return joined(values) == name || in_.fail("expected the " + std::string(name) +
                                                  " section, found '" + joined(values) + "'");
    }

    // A customer number from `least` to the last customer, given once per section.
    std::optional<std::size_t> customer(std::string_view value, int64_t least,
                                        std::vector<bool>& given) {
        int64_t k = 0;
        // The range check must come first, as k is the index into `given` below.
        if (!readWhole("a customer number", value, least, is_.count("Number_of_Customers"), k)) {
            return std::nullopt;
        }
        if (given[static_cast<std::size_t>(k)]) {
            in_.fail("customer " + std::string(value) + " appears twice");
            return std::nullopt;
        }
        given[static_cast<std::size_t>(k)] = true;
        return static_cast<std::size_t>(k);
    }

    // One line per customer and the depot, 0: number, x, y, demand (the
    // number of its items) and fields the classical problem leaves aside.
    bool readCustomers() {
        // One more than the customers, for the depot: 20 customers make 21 lines, numbered 0 to
        // 20.
        const auto n = static_cast<std::size_t>(is_.count("Number_of_Customers")) + 1;
        is_.nodes.assign(n, Customer{});
        std::vector<bool> given(n, false);
        std::vector<std::string_view> values;
        // Lines may come in any order. As customer() refuses repeats and numbers out of range, n
        // accepted lines cover all n nodes, and no check for gaps is needed.
        for (std::size_t line = 0; line < n; ++line) {
            const std::string expected = "a customer's number, x, y and demand";
            if (!nextData(values, expected, "i")) {
                return false;
            }
            // Fields after the fourth are not read.
            if (values.size() < 4) {
                return in_.fail("expected " + expected + ", found '" + joined(values) + "'");
            }
            const std::optional<std::size_t> k = customer(values[0], 0, given);
            if (!k) {
                return false;
            }
            Customer& c = is_.nodes[*k];
            if (!parseReal(values[1], c.at.x) || !parseReal(values[2], c.at.y) ||
                std::abs(c.at.x) > maxCoordinate || std::abs(c.at.y) > maxCoordinate) {
                return in_.fail("expected x and y of customer " + std::to_string(*k) +
                                " as numbers from -1000000 to 1000000, found '" + joined(values) +
                                "'");
            }
            if (!readWhole("the demand of customer " + std::to_string(*k), values[3], 0,
                           std::numeric_limits<int16_t>::max(), c.demand)) {
                return false;
            }
            if (*k == 0 && c.demand != 0) {
                return in_.fail("the depot, customer 0, demands " + std::string(values[3]) +
                                " items; a depot demands none");
            }
            // With the comparison of demand and items in readCustomerItems, this gives each
            // customer at least one item, which penaltyOf needs because it divides by their
            // number.
            if (*k != 0 && c.demand == 0) {
                return in_.fail("customer " + std::to_string(*k) + " demands no items");
            }
        }
        return true;
    }

    // One line per item type: name, length, width, height, mass, fragility
    // (0 or 1) and a load-bearing strength that the classical problem leaves aside.
    bool readItems() {
        if (!expectSection("ITEMS")) {
            return false;
        }
        // Usable here because the VEHICLE section has already been read in full.
        const Triple space = is_.cargoSpace();
        std::vector<std::string_view> values;
        for (int64_t line = 0; line < is_.count("Number_of_ItemTypes"); ++line) {
            const std::string expected =
                "an item type's name, length, width, height, mass and fragility";
            if (!nextData(values, expected, "Type")) {
                return false;
            }
            if (values.size() < 6) {
                return in_.fail("expected " + expected + ", found '" + joined(values) + "'");
            }
            ItemType type;
            type.name = values[0];
            // The place this type will take in `types` when it is pushed at the end of the loop.
            // It fits 16 bits because the header allows at most 32767 types.
            const auto index = static_cast<int16_t>(is_.types.size());
            if (!is_.typeIndex.emplace(type.name, index).second) {
                return in_.fail("item type " + type.name + " appears twice");
            }
            std::array<int64_t, 3> edges{};
            for (int k = 0; k < 3; ++k) {
                // Word 0 is the name, so edge k stands in word k + 1.
                if (!readWhole("the " + std::string(std::array{"length", "width", "height"}[k]) +
                                   " of item type " + type.name,
                               values[static_cast<std::size_t>(k) + 1], 1,
                               std::numeric_limits<int16_t>::max(), edges[k])) {
                    return false;
                }
            }
            type.size = Triple{static_cast<int16_t>(edges[0]), static_cast<int16_t>(edges[1]),
                               static_cast<int16_t>(edges[2])};
            int64_t mass = 0;
            // The limit is the capacity: an item heavier than that could travel in no truck.
            if (!readHundredths("the mass of item type " + type.name, values[4], is_.capacity,
                                mass)) {
                return false;
            }
            type.mass = static_cast<int32_t>(mass);
            if (values[5] != "0" && values[5] != "1") {
                return in_.fail("expected the fragility of item type " + type.name +
                                " as 0 or 1, found '" + std::string(values[5]) + "'");
            }
            type.fragile = values[5] == "1";
            // Tests each type alone in an empty cargo space; whether a customer's items fit
            // together is not examined here.
            if (!fitsUpright(type.size, space)) {
                return in_.fail("item type " + type.name + " (" + std::string(values[1]) + " x " +
                                std::string(values[2]) + " x " + std::string(values[3]) +
                                ") does not fit the cargo space upright in either turn");
            }
            is_.types.push_back(std::move(type));
        }
        return true;
    }

    // One line per customer: its number, then item types and their quantities.
    bool readDemands() {
        if (!expectSection("DEMANDS PER CUSTOMER")) {
            return false;
        }
        std::vector<bool> given(is_.nodes.size(), false);
        std::vector<std::string_view> values;
        // The depot has no line in this section.
        const auto customers = is_.nodes.size() - 1;
        for (std::size_t line = 0; line < customers; ++line) {
            const std::string expected = "a customer's number, item types and quantities";
            if (!nextData(values, expected, "i")) {
                return false;
            }
            // Starting at 1 refuses the depot. As in readCustomers, distinct numbers over this
            // many lines leave no customer out.
            const std::optional<std::size_t> k = customer(values[0], 1, given);
            if (!k || !readCustomerItems(*k, values)) {
                return false;
            }
        }
        // Compared only now, when the quantities of all customers have been added up.
        if (is_.itemCount != is_.count("Number_of_Items")) {
            return in_.fail("the customers demand " + std::to_string(is_.itemCount) +
                            " items, Number_of_Items says " +
                            std::to_string(is_.count("Number_of_Items")));
        }
        if (!in_.atEnd()) {
            std::vector<std::string_view> rest;
            // Fetches the surplus line only to quote it in the message.
            in_.nextLine(rest, "");
            return in_.fail("unexpected '" + joined(rest) +
                            "' after the demands of every customer");
        }
        return true;
    }

    // Expands the pairs of one line into single items and adds up their mass.
    bool readCustomerItems(std::size_t k, const std::vector<std::string_view>& values) {
        Customer& c = is_.nodes[k];
        const std::string who = "customer " + std::to_string(k);
        // The number plus pairs makes an odd count: "3 A 2 B 1" has five words. A line with the
        // number alone passes here but fails below, as its demand is at least 1.
        if (values.size() % 2 != 1) {
            return in_.fail("expected item types and quantities in pairs for " + who + ", found '" +
                            joined(values) + "'");
        }
        for (std::size_t v = 1; v + 1 < values.size(); v += 2) {
            const auto type = is_.typeIndex.find(values[v]);
            if (type == is_.typeIndex.end()) {
                return in_.fail(who + " demands the unknown item type " + std::string(values[v]));
            }
            int64_t quantity = 0;
            if (!readWhole("the quantity of " + std::string(values[v]) + " for " + who,
                           values[v + 1], 1, std::numeric_limits<int16_t>::max(), quantity)) {
                return false;
            }
            is_.itemCount += quantity;
            // Checked before the items are inserted, so the lists never hold more than 32767
            // entries in total, and each item's position can serve as a 16-bit id.
            if (is_.itemCount > std::numeric_limits<int16_t>::max()) {
                return in_.fail("the customers demand more than " +
                                std::to_string(std::numeric_limits<int16_t>::max()) + " items");
            }
            // A type named twice on a line is not an error; its quantities add up.
            c.items.insert(c.items.end(), static_cast<std::size_t>(quantity), type->second);
            // Computed in 64 bits: 32767 items of a mass near the 32-bit limit would overflow an
            // int32_t.
            c.mass += quantity * is_.types[static_cast<std::size_t>(type->second)].mass;
        }
        // The CUSTOMERS and DEMANDS sections state the same number in two ways, and they must
        // agree.
        if (std::ssize(c.items) != c.demand) {
            return in_.fail(who + " demands " + std::to_string(c.demand) + " items in CUSTOMERS, " +
                            std::to_string(c.items.size()) + " here");
        }
        // This bound also lets the mass be stored in the city's 32-bit field later.
        if (c.mass > is_.capacity) {
            return in_.fail("the items of " + who + " weigh " + hundredths(c.mass) +
                            ", more than the Mass_Capacity " + hundredths(is_.capacity));
        }
        return true;
    }

    TsplibText in_;
    // Filled step by step, so after a failure it holds only part of the file.
    Instance is_;
    std::vector<int32_t> table_;
};

// The first word of the first non-blank line.
std::string_view firstWord(std::string_view text) {
    // Blank text gives an empty word.
    text = trimmed(text);
    std::size_t end = 0;
    while (end < text.size() && !isBlank(text[end])) {
        ++end;
    }
    return text.substr(0, end);
}

// A customer left behind costs more than serving every customer by a truck of
// its own (twice the sum of the depot distances): a 3L-CVRP fleet is short,
// so no truck may be free, and no shorter plan may leave a customer behind.
// The cost is capped so that a plan leaving every customer behind still has a
// 32-bit fitness; a customer's items share it, since they stay behind together.
int32_t penaltyOf(int64_t star, int customers, std::size_t items) {
    // With 100 customers the cap is 10,000,000 for each, so leaving all of them behind costs about
    // 1,000,000,000, below the 32-bit limit of 2,147,483,647.
    const int64_t customer = std::min<int64_t>(star, 1'000'000'000 / std::max(1, customers));
    const auto count = static_cast<int64_t>(items);
    // Rounds up, so that the items together cost no less than the customer: 1,000,000 over 3 items
    // gives 333,334 each, 1,000,002 in all. The least is 1 because the sum is 0 when all customers
    // lie at the depot.
    return static_cast<int32_t>(std::max<int64_t>(1, (customer + count - 1) / count));
}

} // namespace

// Judges by the first word alone, in exactly this spelling: "NAME" or "Name:" does not match. A
// text accepted here can still be rejected by the import.
bool isCvrp3lText(std::string_view text) {
    const std::string_view word = firstWord(text);
    return word == "Name" || word.starts_with("Number_of_");
}

ImportResult importCvrp3lText(World& world, std::string_view text, std::string_view fileName) {
    Cvrp3lReader reader(text, fileName);
    // Asked before the text is read, so without ROUTING this is the reason reported, whatever the
    // file holds.
    if (!world.testFlags(flag::ROUTING)) {
        reader.fail("a 3L-CVRP file holds customers; set ROUTING to import it");
    }
    if (reader.failure().empty()) {
        // The result is dropped on purpose: the failure text tested below tells the same. The &&
        // keeps buildTable from running on a half-read instance.
        reader.read() && reader.buildTable();
    }
    if (!reader.failure().empty()) {
        world.services().information(reader.failure());
        return ImportResult::Rejected;
    }
    const Instance& is = reader.instance();
    const std::vector<int32_t>& table = reader.table();
    const int n = static_cast<int>(is.nodes.size());
    std::vector<Point> points;
    for (const Customer& c : is.nodes) {
        points.push_back(c.at);
    }
    // These coordinates become the cities' x and y; the distances come from the table, which was
    // built from the file's own coordinates.
    const Drawn d = drawn(points);

    int64_t star = 0;
    for (int i = 1; i < n; ++i) {
        // Entry i of the table lies in row 0, so it is the leg from the depot to i, counted there
        // and back. Depot distances of 50000 and 30000 give 160000.
        star += 2 * int64_t{table[static_cast<std::size_t>(i)]};
    }

    // Must come before the loop below, which writes to the first n cities by index.
    world.roomForCities(n);
    world.forgetLoads();
    PackTable& items = world.items;
    // This loop and the next only append, and ids and offsets are taken from the current sizes, so
    // the pack table has to be empty here.
    for (const ItemType& type : is.types) {
        items.typeNames.push_back(type.name);
    }
    for (int i = 0; i < n; ++i) {
        const Customer& c = is.nodes[static_cast<std::size_t>(i)];
        City& city = world.cities[static_cast<std::size_t>(i)];
        city.x = d.cities[static_cast<std::size_t>(i)][0];
        city.y = d.cities[static_cast<std::size_t>(i)][1];
        city.pack = Placement{};
        city.pack.id = static_cast<int16_t>(i);
        // The city's own pack has no extent; the sizes are held by the packs of its items.
        city.pack.size = Triple{0, 0, 0};
        city.mass = static_cast<int32_t>(c.mass);
        // Where the items of city i begin. A depot without items, then customers with 3 and 2,
        // give 0, 0, 3 and the closing 5, so city i owns the packs from firstOf[i] up to but not
        // including firstOf[i + 1].
        items.firstOf.push_back(static_cast<int32_t>(items.packs.size()));
        // The depot is left out because it has no items to divide by.
        const int32_t penalty = i == 0 ? 0 : penaltyOf(star, n - 1, c.items.size());
        // The depot's pack is never delivered.
        city.pack.penalty = i == 0 ? 0x7FFFFFFF : penalty * static_cast<int32_t>(c.items.size());
        // The pack's id is its position, and packs, city, mass, fragile and type share that index,
        // so each pass must append to all five.
        for (const int16_t t : c.items) {
            const ItemType& type = is.types[static_cast<std::size_t>(t)];
            Placement pack;
            pack.id = static_cast<int16_t>(items.packs.size());
            pack.size = type.size;
            pack.penalty = penalty;
            items.packs.push_back(pack);
            items.city.push_back(static_cast<int16_t>(i));
            items.mass.push_back(type.mass);
            items.fragile.push_back(type.fragile ? 1 : 0);
            items.type.push_back(t);
        }
    }
    // The closing offset, which gives the last customer's items an end like the others.
    items.firstOf.push_back(static_cast<int32_t>(items.packs.size()));
    world.setCitiesInUse(static_cast<int16_t>(n));
    world.massCapacity = static_cast<int32_t>(is.capacity);
    world.fleet = static_cast<int16_t>(is.count("Number_of_Vehicles"));
    // The two units tell how the integers are scaled against the file: a leg of 50000 is a
    // distance of 5.
    world.distanceUnit = distanceUnit;
    world.massUnit = massUnit;
    world.worldSize = d.worldSize;
    world.setTruckSize(is.cargoSpace());
    // WorldProjection::fit also looks at this flag, and with it draws the cities in their
    // proportions.
    world.setFlags(flag::GRMATRIX);
    world.takeDistances(table);

    // A 64-bit sum, as each customer alone may weigh as much as a full truck.
    int64_t mass = 0;
    for (const Customer& c : is.nodes) {
        mass += c.mass;
    }
    std::array<char, 64> length{};
    // Divided by the unit to show the file's own measure: 1234567 prints as 123.456700.
    std::snprintf(length.data(), length.size(), "%f",
                  fileOrderLength(n, world.testFlags(flag::RET2DEP), [&](int i, int j) {
                      return table[static_cast<std::size_t>(i * n + j)];
                  }) / distanceUnit);
    // The number of cities includes the depot, so a file of 20 customers reports 21.
    world.services().information(
        "Importing " + std::to_string(n) + " Cities\nRoute Length: " + length.data() +
        "\nCapacity: " + hundredths(is.capacity) + " Mass: " + hundredths(mass) +
        " Fleet: " + std::to_string(world.fleet) + "\nItems: " + std::to_string(is.itemCount) +
        " of " + std::to_string(is.types.size()) + " types");
    return ImportResult::Imported;
}

} // namespace halvane
