/*
 * Turns the text of a plan file into a GivenPlan, with the parser chosen by how the text opens.
 * JSON goes through LoadingPlanReader, which walks from the document to its trucks and their lists
 * and fills the plan in place; tour and solution files give bare routes, which takeTours wraps as
 * trucks without loads. A failure is recorded as text and ends the reading, and readGivenPlan then
 * empties the plan, so a caller sees a whole plan or none.
 */
#include "world/given_plan.h"

#include "params/number_scan.h"
#include "services/file_text.h"
#include "world/cvrplib_solution.h"
#include "world/tsplib_text.h"
#include "world/tsplib_tour.h"
#include "world/world.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace halvane {

namespace {

using Json = nlohmann::json;

// Reads a loading plan's trucks; each read either succeeds or records the
// failure, naming the place in the file.
class LoadingPlanReader {
public:
    // The world supplies the city count, the pack count and each pack's city; it is held by
    // reference and must outlive the reader.
    LoadingPlanReader(std::string_view fileName, const World& world)
        : fileName_(fileName), world_(world) {}

    bool read(const Json& document, GivenPlan& plan) {
        if (!document.is_object()) {
            return fail("", "expected a loading plan, a JSON object with 'trucks'");
        }
        const auto trucks = document.find("trucks");
        if (trucks == document.end() || !trucks->is_array() || trucks->empty()) {
            return fail("", "expected 'trucks', a list of at least one truck");
        }
        plan.withLoads = true;
        for (const Json& entry : *trucks) {
            // Set before the truck is read, because the helpers below put where_ in front of their
            // messages. The truck is not appended yet, so the first is called "truck 1".
            where_ = "truck " + std::to_string(plan.trucks.size() + 1);
            if (!entry.is_object()) {
                return fail(where_, "expected an object");
            }
            // The truck is filled inside the list; the reference stays valid because nothing else
            // is appended to plan.trucks while truck() runs.
            if (!truck(entry, plan.trucks.emplace_back())) {
                return false;
            }
        }
        return true;
    }

    const std::string& failure() const { return failure_; }

private:
    bool truck(const Json& entry, GivenTruck& truck) {
        const int cities = world_.getCities();
        // Made anew for each truck, so a city may be on the routes of two trucks but not twice on
        // one.
        std::vector<bool> onRoute(static_cast<std::size_t>(cities), false);
        const Json* route = list(entry, "route");
        if (route == nullptr) {
            return false;
        }
        for (const Json& city : *route) {
            int16_t c = 0;
            if (!number(city, cities, "a city", "route", c)) {
                return false;
            }
            if (onRoute[static_cast<std::size_t>(c)]) {
                return fail(where_, "city " + std::to_string(c) + " is twice on its route");
            }
            onRoute[static_cast<std::size_t>(c)] = true;
            truck.route.push_back(c);
        }
        // A missing size leaves truck.size empty, while one that is present but malformed, null
        // included, rejects the file.
        if (const auto size = entry.find("size"); size != entry.end()) {
            Triple t;
            if (!triple(*size, "size", t)) {
                return false;
            }
            truck.size = t;
        }
        // Both 'loaded' and 'left' must be present, though either may be an empty list.
        const Json* loaded = list(entry, "loaded");
        if (loaded == nullptr) {
            return false;
        }
        for (const Json& load : *loaded) {
            if (!loadOf(load, truck.loaded.emplace_back())) {
                return false;
            }
        }
        const Json* left = list(entry, "left");
        if (left == nullptr) {
            return false;
        }
        for (const Json& pack : *left) {
            int16_t id = 0;
            if (!number(pack, world_.packIdCount(), "a pack", "left", id)) {
                return false;
            }
            truck.left.push_back(id);
        }
        return true;
    }

    bool loadOf(const Json& load, Placement& placement) {
        if (!load.is_object()) {
            return fail(where_, "expected 'loaded' entries, each an object");
        }
        const auto pack = load.find("pack");
        if (pack == load.end()) {
            return fail(where_, "a 'loaded' entry lacks its 'pack'");
        }
        if (!number(*pack, world_.packIdCount(), "a pack", "pack", placement.id)) {
            return false;
        }
        if (const auto city = load.find("city"); city != load.end()) {
            // Needs the id checked just above. The entry's city adds nothing to the plan and is
            // only compared: if the world sends pack 4 to city 2, an entry with city 3 fails with
            // "pack 4 goes to city 2, not 3".
            const int16_t goesTo = world_.cityOf(placement.id);
            if (!city->is_number_integer() || city->get<int64_t>() != goesTo) {
                return fail(where_, "pack " + std::to_string(placement.id) + " goes to city " +
                                        std::to_string(goesTo) + ", not " + city->dump());
            }
        }
        const auto position = load.find("position");
        const auto size = load.find("size");
        if (position == load.end() || size == load.end()) {
            return fail(where_,
                        "pack " + std::to_string(placement.id) + " lacks its 'position' or 'size'");
        }
        // The entry has no orientation of its own, since its size is the one after turning; the
        // field gets a fixed 0.
        placement.orientation = 0;
        return triple(*position, "position", placement.location) &&
               triple(*size, "size", placement.size);
    }

    // Returns a pointer into the parsed document, which readLoadingPlan keeps alive during the
    // reading, or null once the failure is recorded.
    const Json* list(const Json& entry, const char* key) {
        const auto found = entry.find(key);
        if (found == entry.end() || !found->is_array()) {
            fail(where_, std::string("expected '") + key + "', a list");
            return nullptr;
        }
        return &*found;
    }

    // A whole number from 0 to below `count`.
    bool number(const Json& value, int count, const char* what, const char* key, int16_t& n) {
        // The type is tested first because get on a string or a list would throw. A number written
        // as 3.0 counts as a float and is refused.
        if (!value.is_number_integer() || value.get<int64_t>() < 0 ||
            value.get<int64_t>() >= count) {
            return fail(where_, std::string("expected ") + what + " from 0 to " +
                                    std::to_string(count - 1) + " in '" + key + "', found " +
                                    value.dump());
        }
        n = static_cast<int16_t>(value.get<int64_t>());
        return true;
    }

    bool triple(const Json& value, const char* key, Triple& t) {
        constexpr int64_t least = std::numeric_limits<int16_t>::min();
        constexpr int64_t most = std::numeric_limits<int16_t>::max();
        // `whole` both steers the loop and gives the result: a value that is no list of three
        // skips the loop, and the first bad axis ends it. Components stored before that axis stay
        // in `t`, so it is of use only after true.
        bool whole = value.is_array() && value.size() == 3;
        for (std::size_t axis = 0; whole && axis < 3; ++axis) {
            const Json& v = value[axis];
            whole = v.is_number_integer() && v.get<int64_t>() >= least && v.get<int64_t>() <= most;
            if (whole) {
                component(t, static_cast<int>(axis)) = static_cast<int16_t>(v.get<int64_t>());
            }
        }
        return whole || fail(where_, std::string("expected '") + key +
                                         "', three whole numbers from -32768 to 32767, found " +
                                         value.dump());
    }

    bool fail(const std::string& where, const std::string& what) {
        if (failure_.empty()) {
            // The first message stays, and problems with the document as a whole come without a
            // truck, as `where` is then empty.
            failure_ = std::string(fileName_) + ": " + (where.empty() ? "" : where + ": ") + what;
        }
        return false;
    }

    std::string_view fileName_;
    const World& world_;
    std::string where_;
    std::string failure_;
};

std::string readLoadingPlan(std::string_view text, std::string_view fileName, const World& world,
                            GivenPlan& plan) {
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
    const Json document = Json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) {
        return std::string(fileName) + ": not a JSON document";
    }
    LoadingPlanReader reader(fileName, world);
    // The result can be ignored because a false return has always recorded a failure.
    reader.read(document, plan);
    return reader.failure();
}

// Moves the routes out, leaving the vectors in `tours` without content. withLoads stays false,
// which tells these trucks from ones whose load lists are really empty.
void takeTours(std::vector<std::vector<int16_t>>& tours, GivenPlan& plan) {
    for (std::vector<int16_t>& tour : tours) {
        plan.trucks.push_back(GivenTruck{std::move(tour), {}, {}, std::nullopt});
    }
}

// Whether a line of the text reads "TYPE : TOUR", the colon optional.
bool hasTourType(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // The first line that opens with TYPE decides: "TYPE: TOUR" and "TYPE TOUR" give true, and
        // "TYPE : CVRP" gives false without a look at later lines.
        if (line.starts_with("TYPE")) {
            line = trimmed(line.substr(4));
            if (line.starts_with(':')) {
                line = trimmed(line.substr(1));
            }
            return line == "TOUR";
        }
    }
    return false;
}

} // namespace

bool isPlanText(std::string_view fileText) {
    const std::string text = asLines(fileText);
    // A TSPLIB text needs the type test because instances that describe a world share that format.
    return trimmed(text).starts_with('{') || isSolutionText(text) ||
           (isTsplibText(text) && hasTourType(text));
}

std::string readGivenPlan(std::string_view fileText, std::string_view fileName, const World& world,
                          GivenPlan& plan) {
    // The readers append trucks, so one left from an earlier plan would mix with the new ones.
    plan = GivenPlan{};
    const std::string text = asLines(fileText);
    const int cities = world.getCities();
    std::vector<std::vector<int16_t>> tours;
    std::string failure;
    if (trimmed(text).starts_with('{')) {
        failure = readLoadingPlan(text, fileName, world, plan);
    } else if (isTsplibText(text)) {
        // Any TSPLIB text goes to the tour reader here, without the type test of isPlanText. The
        // tours are taken over even after a failure, as the reset below drops them.
        failure = readTourText(text, fileName, cities, tours);
        takeTours(tours, plan);
    } else if (isSolutionText(text)) {
        // The reader has to be given this count, but customers on no route are not reported here.
        int served = 0;
        failure = readSolutionText(text, fileName, cities, tours, served);
        takeTours(tours, plan);
    } else {
        failure = std::string(fileName) +
                  ": not a loading plan (JSON), a TSPLIB tour or a CVRPLIB solution";
    }
    if (!failure.empty()) {
        plan = GivenPlan{};
    }
    return failure;
}

} // namespace halvane
