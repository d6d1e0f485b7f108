/*
 * Groups a plan's customer packs by city with a counting sort, then deals them back out to the
 * trucks along new routes. gather has to run first: demand and write find city c's packs at places
 * first_[c] to first_[c + 1] - 1 of packs_. write replaces routes and customer packs but leaves
 * each truck its depot packs.
 */
#include "routing/customer_packs.h"

#include "plan/individual.h"
#include "plan/tour.h"
#include "world/world.h"

#include <algorithm>
#include <cstddef>

namespace halvane {

namespace {

std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

} // namespace

void CustomerPacks::gather(const Individual& plan) {
    const World& world = plan.world();
    const int n = world.getCities();
    first_.assign(at(n + 1), 0);
    for (int t = 0; t < plan.tourCount(); ++t) {
        const Tour& tour = plan.tour(t);
        for (int i = 0; i < tour.packCount; ++i) {
            const int16_t city = world.cityOf(tour.pack(i).id);
            if (city != 0) {
                // Counting one entry ahead makes the running sum below yield starts: with three
                // cities, two packs for city 1 and one for city 2, 0 0 2 1 becomes 0 0 2 3.
                ++first_[at(city + 1)];
            }
        }
    }
    for (int c = 0; c < n; ++c) {
        first_[at(c + 1)] += first_[at(c)];
    }
    packs_.resize(at(first_[at(n)]));
    // Each city's next free slot, kept in the entry of the city before it,
    // which ends up where the city's packs begin.
    for (int t = 0; t < plan.tourCount(); ++t) {
        const Tour& tour = plan.tour(t);
        for (int i = 0; i < tour.packCount; ++i) {
            const int16_t city = world.cityOf(tour.pack(i).id);
            if (city != 0) {
                packs_[at(first_[at(city)]++)] = tour.pack(i);
            }
        }
    }
    // The fill moved each entry on to its city's end, which is the next city's start; shifting
    // restores the starts, 0 2 3 3 to 0 0 2 3.
    for (int c = n; c > 0; --c) {
        first_[at(c)] = first_[at(c - 1)];
    }
    first_[0] = 0;
}

int64_t CustomerPacks::demand(const Individual& plan, int16_t city) const {
    int64_t sum = 0;
    for (int32_t p = first_[at(city)]; p < first_[at(city + 1)]; ++p) {
        sum += plan.world().massOf(packs_[at(p)].id);
    }
    return sum;
}

void CustomerPacks::write(Individual& plan, std::span<const int16_t> customers,
                          std::span<const int32_t> ends) const {
    const World& world = plan.world();
    int begin = 0;
    for (int t = 0; t < plan.tourCount(); ++t) {
        Tour& tour = plan.tour(t);
        const auto first = tour.packs.begin();
        // The customer packs can go from the truck because packs_ holds copies of them.
        tour.packCount = static_cast<int16_t>(
            std::remove_if(first, first + tour.packCount,
                           [&](const Placement& p) { return world.cityOf(p.id) != 0; }) -
            first);
        // With ends 2 and 5, truck 0 takes customers 0 and 1, truck 1 takes 2 to 4, and a third
        // truck gets an empty run.
        const int end = at(t) < ends.size() ? ends[at(t)] : begin;
        tour.roomForCities(1 + end - begin);
        tour.cityCount = 0;
        tour.city(tour.cityCount++) = 0;
        for (; begin < end; ++begin) {
            const int16_t c = customers[at(begin)];
            tour.city(tour.cityCount++) = c;
            for (int32_t p = first_[at(c)]; p < first_[at(c + 1)]; ++p) {
                tour.addPack(packs_[at(p)]);
            }
        }
    }
}

} // namespace halvane
