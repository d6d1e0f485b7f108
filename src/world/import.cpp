/*
 * Loads a world from a file's text, or measures the tours of a route file in the world at hand.
 * importWorldText hands TSPLIB and 3L-CVRP texts to their own importers and reads the rest as the
 * native format, whose values gather in a StagedWorld and reach the world only if the ImportReader
 * has no failure. evaluateRouteText takes a TSPLIB tour, a CVRPLIB solution or a plain list of
 * city numbers, sums their legs with one shared distance function and leaves the world unchanged.
 * Both report through the world's services.
 */
#include "world/import.h"

#include "params/setup.h"
#include "services/file_text.h"
#include "services/services.h"
#include "world/city_distance.h"
#include "world/cvrp3l_import.h"
#include "world/cvrplib_solution.h"
#include "world/file_order.h"
#include "world/import_reader.h"
#include "world/tsplib_import.h"
#include "world/tsplib_text.h"
#include "world/tsplib_tour.h"
#include "world/world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace halvane {

namespace {

// The format must take exactly one double; a result longer than 95 characters is cut.
std::string formatted(const char* format, double value) {
    std::array<char, 96> text{};
    std::snprintf(text.data(), text.size(), format, value);
    return text.data();
}

// A value of the file truncated toward zero, when it lies in lo .. hi.
template <typename T> std::optional<T> truncated(double value, T lo, T hi) {
    const double whole = std::trunc(value);
    // Written as a negation so that NaN, for which both comparisons are false, is refused.
    // Truncating first lets a fraction beyond the limit pass: with 0 .. 32767, both 32767.9 and
    // -0.5 are accepted, as 32767 and 0.
    if (!(whole >= lo && whole <= hi)) {
        return std::nullopt;
    }
    return static_cast<T>(whole);
}

// Everything the file gives, collected before any of it reaches the world.
struct StagedWorld {
    std::vector<City> cities;
    // Holds the number of cities first and then that of packs; under ROUTING the two must agree.
    int16_t count = 0;
    double worldSize = 0.0;
    double routeLength = 0.0;
    std::vector<int32_t> matrix; // n x n, row by row, mirrored from the lower triangle read
    Triple truckSize;
    int64_t penaltySum = 0;
    // Whether pack 0 had a size in the file, noted under ROUTING before that size is cleared.
    bool depotWasReal = false;
};

bool readCount(ImportReader& in, const std::string& what, int16_t& count) {
    const std::string expected = "the number of " + what + " (1 to 128)";
    int32_t n = 0;
    if (!in.readInteger(n, expected)) {
        return false;
    }
    // Checked on the 32-bit value, before it is narrowed; `count` keeps its old value on failure.
    if (n < 1 || n > World::maxCities) {
        return in.fail("expected " + expected);
    }
    count = static_cast<int16_t>(n);
    return true;
}

// A city's distances take the coordinate differences in 16 bits, so on each
// axis the cities must lie within 32767 of one another.
struct Span {
    int32_t low = INT16_MAX;
    int32_t high = INT16_MIN;

    bool take(int16_t v) {
        low = std::min<int32_t>(low, v);
        high = std::max<int32_t>(high, v);
        // The inverted start values make the first city set both ends. After -20000 a value of
        // 12767 still fits, being 32767 away, and 12768 does not.
        return high - low <= INT16_MAX;
    }
};

bool readCities(ImportReader& in, bool withMatrix, StagedWorld& staged) {
    if (!readCount(in, "cities", staged.count)) {
        return false;
    }
    staged.worldSize = 0.0;
    Span spanX;
    Span spanY;
    for (int i = 0; i < staged.count; ++i) {
        const std::string what =
            (withMatrix ? "three values (ignored, x, y) of city " : "x and y of city ") +
            std::to_string(i);
        std::array<double, 3> values{};
        const std::span<double> wanted(values.data(), withMatrix ? 3 : 2);
        if (!in.readReals(wanted, what)) {
            return false;
        }
        // Counting from the end of the span finds x and y in both layouts, since the extra value
        // of the matrix form comes first.
        const auto x = truncated<int16_t>(wanted[wanted.size() - 2], INT16_MIN, INT16_MAX);
        const auto y = truncated<int16_t>(wanted[wanted.size() - 1], INT16_MIN, INT16_MAX);
        if (!x || !y) {
            return in.fail("expected " + what + " from -32768 to 32767");
        }
        if (!spanX.take(*x) || !spanY.take(*y)) {
            return in.fail("expected x and y of city " + std::to_string(i) +
                           " at most 32767 from those of every other city");
        }
        // Only the coordinates and the pack's id are replaced; the other fields keep what the
        // staged copy took from the world.
        City& city = staged.cities[i];
        city.x = *x;
        city.y = *y;
        city.pack.id = static_cast<int16_t>(i);
        // The largest coordinate on either axis, never below 0, so negative ones have no effect.
        staged.worldSize = std::max({staged.worldSize, double(*x), double(*y)});
    }
    return true;
}

// The file gives the lower triangle with its diagonal, so 3 cities take 6 values: d(0, 0), d(1,
// 0), d(1, 1), d(2, 0), d(2, 1), d(2, 2). Each is stored on both sides of the diagonal, which
// makes the table symmetric.
bool readMatrix(ImportReader& in, StagedWorld& staged) {
    const int n = staged.count;
    staged.matrix.assign(static_cast<std::size_t>(n * n), 0);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j <= i; ++j) {
            int32_t d = 0;
            if (!in.readMatrixValue(d, "the distance d(" + std::to_string(i) + ", " +
                                           std::to_string(j) + ") of the matrix")) {
                return false;
            }
            staged.matrix[static_cast<std::size_t>(i * n + j)] = d;
            staged.matrix[static_cast<std::size_t>(j * n + i)] = d;
        }
    }
    in.skipBlankRestOfLine();
    return true;
}

bool readPacks(ImportReader& in, bool routing, StagedWorld& staged) {
    // Kept aside because readCount overwrites staged.count. Without ROUTING there is no earlier
    // count to match, and the number of packs becomes the number of cities in use.
    const int16_t cityCount = staged.count;
    if (!readCount(in, "packs", staged.count)) {
        return false;
    }
    if (routing && staged.count != cityCount) {
        return in.fail("expected " + std::to_string(cityCount) + " packs, one per city");
    }
    std::array<double, 3> truck{};
    const std::string truckWhat = "the truck size X, Y and Z";
    if (!in.readReals(truck, truckWhat)) {
        return false;
    }
    std::array<int16_t, 3> edges{};
    for (int k = 0; k < 3; ++k) {
        const auto edge = truncated<int16_t>(truck[k], 0, INT16_MAX);
        if (!edge) {
            return in.fail("expected " + truckWhat + " from 0 to 32767");
        }
        edges[k] = *edge;
    }
    staged.truckSize = Triple{edges[0], edges[1], edges[2]};
    staged.penaltySum = 0;
    for (int i = 0; i < staged.count; ++i) {
        const std::string what = "size dx, dy, dz and penalty of pack " + std::to_string(i);
        std::array<double, 4> values{};
        if (!in.readReals(values, what)) {
            return false;
        }
        for (int k = 0; k < 3; ++k) {
            const auto edge = truncated<int16_t>(values[k], 0, INT16_MAX);
            if (!edge) {
                return in.fail("expected the sizes of pack " + std::to_string(i) +
                               " from 0 to 32767");
            }
            edges[k] = *edge;
        }
        const auto penalty = truncated<int32_t>(values[3], INT32_MIN, INT32_MAX);
        if (!penalty) {
            return in.fail("expected the penalty of pack " + std::to_string(i) +
                           " from -2147483648 to 2147483647");
        }
        Placement& pack = staged.cities[i].pack;
        pack.size = Triple{edges[0], edges[1], edges[2]};
        pack.id = static_cast<int16_t>(i);
        pack.penalty = *penalty;
        // Added before the depot's penalty is replaced, so the sum shown includes the value the
        // file gave for pack 0. It has 64 bits because two large penalties can already exceed 32.
        staged.penaltySum += *penalty;
    }
    if (routing) {
        Placement& depot = staged.cities[0].pack;
        // Pack 0 stands for the depot, not for cargo: it gets the largest 32-bit penalty and no
        // size. The comparison must come before the size is cleared, or the later notice about the
        // first packet would never appear.
        depot.penalty = 0x7FFFFFFF;
        staged.depotWasReal = !(depot.size == Triple{0, 0, 0});
        depot.size = Triple{0, 0, 0};
    }
    return true;
}

// Shows the length of each tour of a TSPLIB tour file or a CVRPLIB solution
// (read into `tours`, unless `failure` says why not), `note` and their sum.
template <typename Leg>
RouteResult measureTours(const World& world, std::vector<std::vector<int16_t>> tours,
                         const std::string& failure, const Leg& leg, MeasuredRoute* measured,
                         const std::string& note = "") {
    // The readers' failure is handled here for both formats, before `measured` is touched.
    if (!failure.empty()) {
        world.services().information(failure);
        return RouteResult::Rejected;
    }
    std::string shown;
    double total = 0.0;
    for (std::size_t t = 0; t < tours.size(); ++t) {
        const std::vector<int16_t>& tour = tours[t];
        double length = 0.0;
        for (std::size_t i = 0; i + 1 < tour.size(); ++i) {
            // A tour 0, 3, 5 adds the legs 0-3 and 3-5, and under RET2DEP also 5-0.
            length += leg(tour[i], tour[i + 1]);
        }
        if (world.testFlags(flag::RET2DEP)) {
            // back() and front() need a tour with at least one city.
            length += leg(tour.back(), tour.front());
        }
        total += length;
        if (measured != nullptr) {
            // Appended, whereas the tours are replaced below, so the list must come in empty for
            // the two to match by index.
            measured->lengths.push_back(length);
        }
        // A single tour gets no line of its own, as its length equals the sum.
        if (tours.size() > 1) {
            shown += "Tour " + std::to_string(t + 1) + formatted(" Length: %f\n", length);
        }
    }
    world.services().information(shown + note + formatted("Route Length: %f", total));
    if (measured != nullptr) {
        // Moved only after the loop, which still reads the tours.
        measured->tours = std::move(tours);
    }
    return RouteResult::Measured;
}

} // namespace

bool nothingToImport(uint32_t flags) {
    return (flags & (flag::ROUTING | flag::PACKING)) == 0;
}

ImportResult importWorld(World& world, const Setup& setup) {
    std::string text;
    // Only a complete read leaves the switch. A file that is too long is reported here, while the
    // other two outcomes are passed on without a message from this function.
    switch (readWholeFile(world.services(), setup.getFileName(), text)) {
    case FileText::NotOpened:
        return ImportResult::NotOpened;
    case FileText::TooLong:
        world.services().information(tooLongMessage(setup.getFileName()));
        return ImportResult::Rejected;
    case FileText::Stopped:
        return ImportResult::Stopped;
    case FileText::Read:
        break;
    }
    return importWorldText(world, text, setup.getFileName());
}

ImportResult importWorldText(World& world, std::string_view fileText, std::string_view fileName) {
    const std::string text = asLines(fileText);
    // The native format has no header to be known by, so it must come last, as what remains once
    // the other two are ruled out. The flag check below therefore applies to native files alone.
    if (isTsplibText(text)) {
        return importTsplibText(world, text, fileName);
    }
    if (isCvrp3lText(text)) {
        return importCvrp3lText(world, text, fileName);
    }
    if (nothingToImport(world.getFlags())) {
        world.services().information(
            std::string(fileName).append(": ").append(nothingToImportText));
        return ImportResult::Rejected;
    }
    const bool routing = world.testFlags(flag::ROUTING);
    const bool packing = world.testFlags(flag::PACKING);
    // GRMATRIX counts only together with ROUTING; it changes both the values expected per city and
    // whether a matrix follows them.
    const bool withMatrix = routing && world.testFlags(flag::GRMATRIX);
    StagedWorld staged;
    // Starting from a copy keeps the fields that this file does not give, such as the coordinates
    // when only packs are read.
    staged.cities = world.cities;
    ImportReader in(text, fileName);
    if (routing) {
        // The results of the read steps do not end the import one by one; in.failed() below
        // decides for all of them.
        if (readCities(in, withMatrix, staged)) {
            // Measured from the coordinates even when a matrix follows, because that is read only
            // afterwards.
            staged.routeLength =
                fileOrderLength(staged.count, world.testFlags(flag::RET2DEP), [&](int i, int j) {
                    return cityDistance(staged.cities[i], staged.cities[j]);
                });
        }
        if (withMatrix) {
            readMatrix(in, staged);
        }
    }
    if (packing) {
        readPacks(in, routing, staged);
    }
    if (in.failed()) {
        world.services().information(in.failure());
        return ImportResult::Rejected;
    }

    // From here on nothing is rejected, so the world is changed only by a file that was read
    // completely.
    world.cities = staged.cities;
    world.setCitiesInUse(staged.count);
    // The native format gives no masses: a world read from it counts none.
    world.forgetLoads();
    // Just the parts the flags asked for are replaced: a file of packs alone leaves worldSize, and
    // one of cities alone leaves the truck size.
    if (routing) {
        world.worldSize = staged.worldSize;
    }
    if (withMatrix) {
        world.takeDistances(staged.matrix);
    }
    if (packing) {
        world.setTruckSize(staged.truckSize);
    }

    Services& services = world.services();
    if (routing) {
        services.information("Importing " + std::to_string(staged.count) + " Cities\n" +
                             formatted("Route Length: %f", staged.routeLength));
    }
    if (packing) {
        if (staged.depotWasReal) {
            services.information("First Packet must be virtual !");
        }
        services.information("Importing " + std::to_string(staged.count) +
                             " Packs\nPenalty: " + std::to_string(staged.penaltySum));
    }
    return ImportResult::Imported;
}

RouteResult evaluateRouteFile(const World& world, const Setup& setup, MeasuredRoute* measured) {
    std::string text;
    switch (readWholeFile(world.services(), setup.getFileName(), text)) {
    case FileText::NotOpened:
        return RouteResult::NotOpened;
    case FileText::TooLong:
        world.services().information(tooLongMessage(setup.getFileName()));
        return RouteResult::Rejected;
    case FileText::Stopped:
        return RouteResult::Stopped;
    case FileText::Read:
        break;
    }
    return evaluateRouteText(world, text, setup.getFileName(), measured);
}

RouteResult evaluateRouteText(const World& world, std::string_view fileText,
                              std::string_view fileName, MeasuredRoute* measured) {
    Services& services = world.services();
    const std::string text = asLines(fileText);
    const int n = world.getCities();
    if (n <= 0) {
        services.information(std::string(fileName) + ": there is no world to measure the route in");
        return RouteResult::Rejected;
    }
    const bool withMatrix = world.testFlags(flag::GRMATRIX);
    // DistanceTable looks entries up without a bounds check, so a missing table, or one built for
    // another number of cities, is refused before the first leg.
    if (withMatrix && (!world.distances.built() || world.distances.size() != n)) {
        services.information(std::string(fileName) +
                             ": the world has no distance table to measure the route with");
        return RouteResult::Rejected;
    }
    // The table's integers are turned into double so that both ways give one type and the sums
    // below need not know which was used.
    const auto leg = [&](int from, int to) {
        return withMatrix ? double(world.distance(from, to))
                          : cityDistance(world.cities[from], world.cities[to]);
    };
    std::vector<std::vector<int16_t>> tours;
    if (isTsplibText(text)) {
        const std::string failure = readTourText(text, fileName, n, tours);
        return measureTours(world, std::move(tours), failure, leg, measured);
    }
    if (isSolutionText(text)) {
        int served = 0;
        const std::string failure = readSolutionText(text, fileName, n, tours, served);
        // The depot is no customer: with 10 cities and 7 served, 2 are left. After a failure the
        // note goes unused, since measureTours returns before showing it.
        const int unserved = n - 1 - served;
        const std::string note = unserved == 0
                                     ? ""
                                     : "Not served: " + std::to_string(unserved) +
                                           (unserved == 1 ? " customer\n" : " customers\n");
        return measureTours(world, std::move(tours), failure, leg, measured, note);
    }
    ImportReader in(text, fileName);
    const auto readCity = [&](int position, int& city) {
        const std::string expected = "the number of city " + std::to_string(position) +
                                     " of the route (1 to " + std::to_string(n) + ")";
        int32_t number = 0;
        if (!in.readInteger(number, expected)) {
            return false;
        }
        // The file counts cities from 1 and the world from 0, so 1 becomes city 0 and n becomes
        // city n - 1.
        if (number < 1 || number > n) {
            return in.fail("expected " + expected);
        }
        city = number - 1;
        return true;
    };
    int first = 0;
    // Read ahead of the loop because the first city has no leg leading to it and is needed again
    // to close the route.
    if (!readCity(1, first)) {
        services.information(in.failure());
        return RouteResult::Rejected;
    }
    double length = 0.0;
    int current = first;
    std::vector<int16_t> route{static_cast<int16_t>(first)};
    // Exactly n numbers are read: with 4 cities the loop adds three legs, and with one city it
    // adds none.
    for (int position = 2; position <= n; ++position) {
        int next = 0;
        if (!readCity(position, next)) {
            services.information(in.failure());
            return RouteResult::Rejected;
        }
        length += leg(current, next);
        current = next;
        route.push_back(static_cast<int16_t>(next));
    }
    if (world.testFlags(flag::RET2DEP)) {
        length += leg(current, first);
    }
    services.information(formatted("Route Length: %f", length));
    if (measured != nullptr) {
        // Both lists are replaced, so whatever `measured` held before is dropped.
        measured->tours = {std::move(route)};
        measured->lengths = {length};
    }
    return RouteResult::Measured;
}

} // namespace halvane
