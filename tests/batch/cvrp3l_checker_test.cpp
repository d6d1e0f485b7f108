/*
 * Checks a 3L-CVRP loading plan against its instance file and returns the kinds of rule it breaks.
 * readInstance() turns the file into an Instance; faults() then walks the plan's trucks, checks
 * routes, masses, items and distance itself, and hands each used truck's boxes to checkTruck().
 * Both add words to one list, which faults() sorts and thins at the end. The tests try the checker
 * itself: a known plan must give an empty list, and a plan or instance altered in one way must
 * give exactly the faults that follow from it.
 */
#include "support/plan_boxes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace halvane {
namespace {

using nlohmann::json;
using test::PlanBox;
using test::shared;

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ItemType {
    std::array<long, 3> size; // length, width, height
    double mass = 0.0;
    bool fragile = false;
};

// A 3L-CVRP instance file as its words line by line, read without the import.
struct Instance {
    // The header lines, first word to second word, kept as text so that each reader picks its own
    // number type.
    std::map<std::string, std::string> keys;
    std::vector<std::array<double, 2>> points; // by customer, the depot 0 first
    std::map<std::string, ItemType> types;
    std::vector<std::vector<std::string>> items; // each customer's item types, sorted

    // A missing key throws instead of reading as zero. std::stol stops at a decimal point, which
    // is why the mass capacity is read with std::stod elsewhere.
    long key(const std::string& k) const { return std::stol(keys.at(k)); }
    std::array<long, 3> cargo() const {
        return {key("CargoSpace_Length"), key("CargoSpace_Width"), key("CargoSpace_Height")};
    }
};

// Cuts the file into words first, then moves one index, at, through the sections in file order:
// header, customers, item types, each customer's items. The header has to come first because its
// counts bound the later loops.
Instance readInstance(const std::string& path) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(fileText(path));
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        // Splitting on white space also removes the carriage return that a binary read leaves at
        // the end of a CR LF line.
        std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
        // Dropping blank lines guarantees a first word in each kept line and lets the fixed skips
        // of two lines below land on data.
        if (!w.empty()) {
            lines.push_back(w);
        }
    }
    Instance is;
    std::size_t at = 0;
    for (; lines[at][0] != "CUSTOMERS"; ++at) {
        if (lines[at].size() > 1) {
            is.keys[lines[at][0]] = lines[at][1];
        }
    }
    const auto customers = static_cast<std::size_t>(is.key("Number_of_Customers"));
    at += 2; // the section and its column names
    is.points.resize(customers + 1);
    // Runs one row past the customer count because the depot has a row too. Each row is stored
    // under its own number, not its place in the file.
    for (std::size_t k = 0; k <= customers; ++k, ++at) {
        is.points[std::stoul(lines[at][0])] = {std::stod(lines[at][1]), std::stod(lines[at][2])};
    }
    at += 2;
    for (long k = 0; k < is.key("Number_of_ItemTypes"); ++k, ++at) {
        const std::vector<std::string>& w = lines[at];
        is.types[w[0]] = {
            {std::stol(w[1]), std::stol(w[2]), std::stol(w[3])}, std::stod(w[4]), w[5] == "1"};
    }
    at += 2;
    is.items.resize(customers + 1);
    for (std::size_t k = 0; k < customers; ++k, ++at) {
        const std::vector<std::string>& w = lines[at];
        std::vector<std::string>& items = is.items[std::stoul(w[0])];
        // After the customer's number come pairs of item type and count: "5 Bt3 2 Bt7 1" gives
        // customer 5 the list Bt3, Bt3, Bt7.
        for (std::size_t v = 1; v + 1 < w.size(); v += 2) {
            items.insert(items.end(), std::stoul(w[v + 1]), w[v]);
        }
        std::sort(items.begin(), items.end());
    }
    return is;
}

struct Box {
    PlanBox box;
    std::string item;
    // The place of the box's customer on the route, counted from 1; a higher stop is unloaded
    // later.
    long stop;
};

// Whether `late` lies between `early` and the door (x up) or on top of it.
bool inTheWay(const PlanBox& late, const PlanBox& early) {
    // Contact counts: a late box starting at x 30 blocks an early one ending at 30 if they share
    // width and height. Above, no contact is needed; a late box at whatever height over the early
    // one blocks it.
    return (late.at[0] >= early.end(0) && shared(late, early, 1) > 0 &&
            shared(late, early, 2) > 0) ||
           (late.at[2] >= early.end(2) && shared(late, early, 0) > 0 && shared(late, early, 1) > 0);
}

// The loading rules inside one truck; the faults found, each named once.
void checkTruck(const std::vector<Box>& boxes, const Instance& is, std::vector<std::string>& f) {
    const std::array<long, 3> cargo = is.cargo();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        const ItemType& type = is.types.at(b.item);
        for (int axis = 0; axis < 3; ++axis) {
            // Touching a wall is allowed: a box 20 long at x 40 ends at 60 and fits a cargo space
            // 60 long.
            if (b.box.at[axis] < 0 || b.box.end(axis) > cargo[axis]) {
                f.push_back("outside");
            }
        }
        // The height must stay the height while length and width may change places: a 30x20x10
        // item may stand as 20x30x10 but not as 10x20x30.
        const bool upright = b.box.size[2] == type.size[2] &&
                             ((b.box.size[0] == type.size[0] && b.box.size[1] == type.size[1]) ||
                              (b.box.size[0] == type.size[1] && b.box.size[1] == type.size[0]));
        if (!upright) {
            f.push_back("upright");
        }
        long resting = 0;
        for (std::size_t j = 0; j < boxes.size(); ++j) {
            const Box& o = boxes[j];
            if (j == i) {
                continue;
            }
            // Overlap is symmetric, so j < i tests each pair once. The checks below depend on
            // which box is which and need both orders.
            if (j < i && test::overlap(b.box, o.box)) {
                f.push_back("overlap");
            }
            const bool onTop = b.box.at[2] == o.box.end(2) && shared(b.box, o.box, 0) > 0 &&
                               shared(b.box, o.box, 1) > 0;
            if (onTop) {
                // Boxes whose tops are at one height share no floor area unless they overlap, so
                // the sum counts no area twice.
                resting += shared(b.box, o.box, 0) * shared(b.box, o.box, 1);
                // A fragile box may rest on a fragile one; only a box that is not fragile breaks
                // the rule.
                if (is.types.at(o.item).fragile && !type.fragile) {
                    f.push_back("fragility");
                }
            }
            if (b.stop > o.stop && inTheWay(b.box, o.box)) {
                f.push_back("lifo");
            }
        }
        // At least 75 percent of the base must rest on other boxes, in whole numbers to avoid
        // rounding. A 20x10 base needs 150 of its 200: 150 * 100 equals 200 * 75 and passes, 149
        // fails. Boxes on the floor are exempt.
        if (b.box.at[2] > 0 && resting * 100 < b.box.size[0] * b.box.size[1] * 75) {
            f.push_back("support");
        }
    }
}

// Every rule of the classical problem, from the plan file and the instance
// file alone; the kinds of fault found, sorted and each once.
std::vector<std::string> faults(const json& plan, const Instance& is) {
    std::vector<std::string> f;
    std::vector<int> seen(is.points.size(), 0);
    long routes = 0;
    double distance = 0.0;
    for (const json& truck : plan.at("trucks")) {
        const std::vector<long> route = truck.at("route").get<std::vector<long>>();
        std::vector<long> customers;
        // Leaves out the depot, so a route gives the same customers whether or not it lists its 0.
        std::copy_if(route.begin(), route.end(), std::back_inserter(customers),
                     [](long c) { return c != 0; });
        // An unused truck adds nothing to the count held against the fleet.
        if (customers.empty()) {
            continue;
        }
        ++routes;
        std::vector<std::pair<long, std::string>> expected;
        double mass = 0.0;
        for (const long c : customers) {
            // The count is read before it goes up, so the first visit sees 0 and a second one is a
            // fault.
            if (seen[static_cast<std::size_t>(c)]++ != 0) {
                f.push_back("served");
            }
            for (const std::string& item : is.items[static_cast<std::size_t>(c)]) {
                expected.emplace_back(c, item);
                mass += is.types.at(item).mass;
            }
        }
        // The small margin keeps a load that equals the capacity from failing through rounding in
        // the sum.
        if (mass > std::stod(is.keys.at("Mass_Capacity")) + 1e-9) {
            f.push_back("mass");
        }
        // Puts the depot at both ends, so customers 3 and 7 are measured as 0, 3, 7, 0, which is
        // three legs.
        std::vector<long> closed = customers;
        closed.insert(closed.begin(), 0);
        closed.push_back(0);
        for (std::size_t k = 0; k + 1 < closed.size(); ++k) {
            const auto& a = is.points[static_cast<std::size_t>(closed[k])];
            const auto& b = is.points[static_cast<std::size_t>(closed[k + 1])];
            distance += std::hypot(a[0] - b[0], a[1] - b[1]);
        }
        std::vector<std::pair<long, std::string>> loaded;
        std::vector<Box> boxes;
        for (const json& p : truck.at("loaded")) {
            const long city = p.at("city").get<long>();
            loaded.emplace_back(city, p.at("item").get<std::string>());
            // A city that is not on this route gets the stop after the last one; its box then also
            // fails the comparison of items below.
            const long stop =
                std::find(customers.begin(), customers.end(), city) - customers.begin() + 1;
            boxes.push_back({test::planBox(p), loaded.back().second, stop});
        }
        // With both lists sorted, the order of loading does not matter, while a missing, surplus
        // or misdelivered item makes them differ.
        std::sort(expected.begin(), expected.end());
        std::sort(loaded.begin(), loaded.end());
        if (loaded != expected) {
            f.push_back("items");
        }
        checkTruck(boxes, is, f);
    }
    // Skips entry 0, the depot, which is not counted as served. A customer left out gets the same
    // word as one served twice.
    if (std::count(seen.begin() + 1, seen.end(), 0) > 0) {
        f.push_back("served");
    }
    if (routes > is.key("Number_of_Vehicles")) {
        f.push_back("routes");
    }
    // Allows for a distance rounded to two decimals, yet the 0.01 added in a test below goes
    // beyond it.
    if (std::abs(plan.at("distance").get<double>() - distance) > 0.005) {
        f.push_back("distance");
    }
    std::sort(f.begin(), f.end());
    // std::unique drops only equal neighbours, so the sort has to come first. The tests' expected
    // lists are in alphabetical order for the same reason.
    f.erase(std::unique(f.begin(), f.end()), f.end());
    return f;
}

using Change = std::function<void(json&)>;

void eachBox(json& plan, const std::function<void(json& box, const json& truck)>& change) {
    for (json& truck : plan["trucks"]) {
        for (json& box : truck["loaded"]) {
            change(box, truck);
        }
    }
}

// The smallest instance, E016-03m, and a plan of it that keeps every rule,
// routes and loading found by a search of their own and written down: 302.02,
// 0.12 % above the proven optimum of 301.66.
class Cvrp3lCheckerTest : public testing::Test {
protected:
    const Instance is = readInstance(HALVANE_3LCVRP_DIR "/3l_cvrp01.txt");
    // Constant, so each test alters a copy and the known plan stays whole.
    const json plan = json::parse(fileText(HALVANE_FIXTURES_DIR "/3l_cvrp01-plan.json"));
};

TEST_F(Cvrp3lCheckerTest, AKnownPlanKeepsEveryRuleAndMeasuresItsDistance) {
    EXPECT_EQ(faults(plan, is), std::vector<std::string>{});
    EXPECT_TRUE(plan.at("feasible").get<bool>());
    EXPECT_EQ(std::round(plan.at("distance").get<double>() * 100) / 100, 302.02);
}

TEST_F(Cvrp3lCheckerTest, EachBrokenRuleIsFound) {
    const struct {
        const char* why;
        Change change;
        std::vector<std::string> found;
    } cases[] = {
        {"mirrored along x, each truck's loading turned round towards the door",
         [](json& plan) {
             eachBox(plan, [](json& box, const json& truck) {
                 // The new x is the truck's length less the old x and the box's length: 0 becomes
                 // 35 for a box 25 long in a truck of 60. Mirroring keeps walls, contacts and gaps
                 // as they were, so only the unloading order breaks.
                 box["position"][0] = truck["size"][0].get<long>() -
                                      box["position"][0].get<long>() - box["size"][0].get<long>();
             });
         },
         {"lifo"}},
        {"every box raised off the floor",
         [](json& plan) {
             eachBox(plan, [](json& box, const json&) {
                 // All boxes rise together, so stacked ones keep their support and only those from
                 // the floor now rest on nothing.
                 box["position"][2] = box["position"][2].get<long>() + 1;
             });
         },
         {"support"}},
        {"a box pushed into its neighbour",
         [](json& plan) { plan["trucks"][0]["loaded"][0]["position"][0] = 1; },
         {"overlap"}},
        {"a box through the front wall",
         [](json& plan) { plan["trucks"][0]["loaded"][0]["position"][0] = -1; },
         {"outside"}},
        {"a customer dropped with its items",
         [](json& plan) {
             json& truck = plan["trucks"][0];
             // Entry 0 of the route is the depot, so entry 1 is the first customer.
             const long dropped = truck["route"][1].get<long>();
             truck["route"].erase(1);
             json kept = json::array();
             for (const json& box : truck["loaded"]) {
                 if (box["city"].get<long>() != dropped) {
                     kept.push_back(box);
                 }
             }
             // The boxes leave with their customer, so "items" is not expected; the stated
             // distance still includes the detour and no longer matches.
             truck["loaded"] = kept;
         },
         {"distance", "served"}},
        {"the distance misstated",
         [](json& plan) { plan["distance"] = plan["distance"].get<double>() + 0.01; },
         {"distance"}},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that changes do not add up and the exact list of faults
        // can be compared.
        json changed = plan;
        c.change(changed);
        EXPECT_EQ(faults(changed, is), c.found) << c.why;
    }
}

// Mass, the fleet, upright turns, a customer's items and fragility against a
// changed instance.
TEST_F(Cvrp3lCheckerTest, CapacityFragilityAndTheFleetAreFound) {
    Instance lighter = is;
    lighter.keys["Mass_Capacity"] = "50";
    EXPECT_EQ(faults(plan, lighter), std::vector<std::string>{"mass"});
    Instance fewer = is;
    fewer.keys["Number_of_Vehicles"] = "2";
    EXPECT_EQ(faults(plan, fewer), std::vector<std::string>{"routes"});
    Instance turned = is;
    // Swaps width and height in the type alone; the loaded boxes keep their old sizes and no
    // longer stand at the type's height.
    std::swap(turned.types.at("Bt27").size[1], turned.types.at("Bt27").size[2]);
    EXPECT_EQ(faults(plan, turned), std::vector<std::string>{"upright"});
    Instance more = is;
    more.items[14].push_back("Bt29");
    EXPECT_EQ(faults(plan, more), std::vector<std::string>{"items"});
    Instance fragile = is;
    for (auto& [name, type] : fragile.types) {
        // Clears the mark on the other types as well, so these four alone are fragile whatever the
        // file says.
        type.fragile = name == "Bt3" || name == "Bt13" || name == "Bt24" || name == "Bt27";
    }
    EXPECT_EQ(faults(plan, fragile), std::vector<std::string>{"fragility"});
}

} // namespace
} // namespace halvane
