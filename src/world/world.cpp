/*
 * Keeps the world's distance table together with what is derived from it, and writes and reads
 * checkpoints of the world. The table comes either from the city coordinates or from a ready list
 * of numbers; both ways then rebuild the nearest order and set symmetric_. Neighbour lists are a
 * separate step, to be run once the table is in place, as load does. save and load must handle the
 * same fields in the same order, since the reader goes by position alone.
 */
#include "world/world.h"

#include "base/binary_stream.h"
#include "params/setup_state.h"
#include "services/services.h"
#include "world/city_distance.h"

#include <string>

namespace halvane {

World::World(Services& services) : services_(services) {
    setRawCounts(0, 0, 0);
    setFlagWord(0);
}

World::~World() = default;

// Clears masses, items and fleet data but leaves the coordinates, the counts and the distance
// table alone.
void World::forgetLoads() {
    for (City& city : cities) {
        city.mass = 0;
    }
    massCapacity = 0;
    fleet = 0;
    items.clear();
    distanceUnit = 1;
    massUnit = 1;
}

void World::start() {
    if (getPopulations() != 0) {
        running = 1;
    }
}

// True does not prove that a table exists: without ROUTING none is needed, and that counts as
// success.
bool World::allocateDistances() {
    if (!testFlags(flag::ROUTING)) {
        return true;
    }
    return distances.allocate(getCities(), services_);
}

void World::buildDistances() {
    if (!testFlags(flag::ROUTING)) {
        return;
    }
    services_.beginBusy();
    if (allocateDistances()) {
        const int n = getCities();
        for (int i = 0; i < n; ++i) {
            services_.stepBusy(); // one busy tick per row of the table
            distances.set(i, i, 0);
            for (int j = i + 1; j < n; ++j) {
                // Adding 0.5 before the cut rounds to the nearest whole number: 7.4 gives 7, 7.5
                // gives 8. save repeats this expression to recognise such a table, so change both
                // together.
                const auto rounded = static_cast<int32_t>(cityDistance(cities[i], cities[j]) + 0.5);
                distances.set(i, j, rounded);
                distances.set(j, i, rounded);
            }
        }
        nearestOrder_.build(*this);
        // No check is needed, as the loop wrote each pair both ways.
        symmetric_ = true;
    }
    services_.endBusy();
}

// The neighbour lists go with the table, so that none outlive the distances they belong to.
void World::releaseDistances() {
    distances.release();
    neighbourLists_.reset();
}

void World::updateNeighbourLists() {
    if (testFlags(flag::GRANULAR) && testFlags(flag::ROUTING) && getCities() > 0) {
        neighbourLists_.emplace(*this, getNeighbours());
    } else {
        neighbourLists_.reset();
    }
}

// The table must hold n * n entries, row by row: with 4 cities, the way from 2 to 3 is entry 11.
// Both directions may differ, so symmetry is tested afterwards.
void World::takeDistances(const std::vector<int32_t>& table) {
    services_.beginBusy();
    releaseDistances();
    allocateDistances();
    const int n = getCities();
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            distances.set(i, j, table[static_cast<std::size_t>(i * n + j)]);
        }
        services_.stepBusy(); // one busy tick per row of the table
    }
    nearestOrder_.build(*this);
    symmetric_ = true;
    for (int i = 0; i < n && symmetric_; ++i) {
        for (int j = 0; j < i; ++j) {
            symmetric_ = symmetric_ && distances.distance(i, j) == distances.distance(j, i);
        }
    }
    services_.endBusy();
}

namespace {

// How a checkpoint holds the distance table.
enum class SavedDistances : uint8_t { None, FromCities, Whole };

} // namespace

void World::save(BinaryWriter& out) const {
    writeSetupState(out, *this);
    out.put(getCities());
    out.put(getTrucks());
    out.put(getPopulations());
    out.putList(cities);
    out.put(worldSize);
    out.put(bestPopulation);
    out.put(tourCount);
    out.put(massCapacity);
    out.put(fleet);
    out.put(distanceUnit);
    out.put(massUnit);
    out.putList(items.packs);
    out.putList(items.city);
    out.putList(items.mass);
    out.putList(items.fragile);
    out.putList(items.type);
    out.put(static_cast<uint64_t>(items.typeNames.size()));
    for (const std::string& name : items.typeNames) {
        out.putText(name);
    }
    out.putList(items.firstOf);
    const int n = distances.size();
    // A table equal to what buildDistances would compute is stored as a mere mark and computed
    // again on load. One differing entry, such as a nonzero diagonal, ends the search and has all
    // n * n numbers written.
    bool fromCities = distances.built();
    for (int i = 0; i < n && fromCities; ++i) {
        for (int j = 0; j < n && fromCities; ++j) {
            fromCities =
                distance(i, j) ==
                (i == j ? 0 : static_cast<int32_t>(cityDistance(cities[i], cities[j]) + 0.5));
        }
    }
    if (!distances.built()) {
        out.put(SavedDistances::None);
    } else if (fromCities) {
        out.put(SavedDistances::FromCities);
    } else {
        out.put(SavedDistances::Whole);
        out.putList(std::span<const int32_t>(distances.row(0), static_cast<std::size_t>(n) * n));
    }
}

// Fields are overwritten as they are read, so after a failure the world is partly changed and the
// caller must check the reader.
void World::load(BinaryReader& in) {
    readSetupState(in, *this);
    const auto cityCount = in.get<int16_t>();
    const auto truckCount = in.get<int16_t>();
    const auto populationCount = in.get<int16_t>();
    setRawCounts(cityCount, truckCount, populationCount);
    in.getList(cities);
    in.get(worldSize);
    in.get(bestPopulation);
    in.get(tourCount);
    in.get(massCapacity);
    in.get(fleet);
    in.get(distanceUnit);
    in.get(massUnit);
    in.getList(items.packs);
    in.getList(items.city);
    in.getList(items.mass);
    in.getList(items.fragile);
    in.getList(items.type);
    // The cap of 65536 names keeps a damaged count from causing a huge allocation.
    items.typeNames.resize(
        static_cast<std::size_t>(std::min<uint64_t>(in.get<uint64_t>(), 1u << 16)));
    for (std::string& name : items.typeNames) {
        name = in.getText();
    }
    in.getList(items.firstOf);
    // These checks come before the table is restored, because filling it indexes cities up to
    // cityCount. At least one tour is required, so a truck count of 0 fails too.
    if (cityCount < 0 || cityCount > maxNodes ||
        cities.size() < static_cast<std::size_t>(cityCount) ||
        cities.size() < static_cast<std::size_t>(maxCities) || populationCount < 0 ||
        populationCount > maxPopulations || tourCount < 1 || tourCount > truckCount) {
        in.fail();
    }
    switch (in.get<SavedDistances>()) {
    case SavedDistances::None:
        break;
    case SavedDistances::FromCities:
        if (!in.failed()) {
            buildDistances();
        }
        break;
    case SavedDistances::Whole: {
        std::vector<int32_t> table;
        in.getList(table);
        // takeDistances indexes the list without checking its size, so a wrong length has to be
        // caught here.
        if (table.size() !=
            static_cast<std::size_t>(cityCount) * static_cast<std::size_t>(cityCount)) {
            in.fail();
        }
        if (!in.failed()) {
            takeDistances(table);
        }
        break;
    }
    default:
        in.fail();
    }
    // The lists are not part of the checkpoint. They are built last because takeDistances drops
    // them.
    if (!in.failed()) {
        updateNeighbourLists();
    }
}

} // namespace halvane
