#include "world/world.h"

#include "services/services.h"
#include "world/city_distance.h"

namespace halvane {

World::World(Services& services) : services_(services) {
    setRawCounts(0, 0, 0);
    setFlagWord(0);
}

World::~World() = default;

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
                const auto rounded = static_cast<int32_t>(cityDistance(cities[i], cities[j]) + 0.5);
                distances.set(i, j, rounded);
                distances.set(j, i, rounded);
            }
        }
        nearestOrder_.build(*this);
        symmetric_ = true;
    }
    services_.endBusy();
}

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

} // namespace halvane
