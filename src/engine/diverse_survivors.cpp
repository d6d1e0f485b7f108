#include "engine/diverse_survivors.h"

#include "engine/population.h"
#include "plan/tour.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

namespace halvane {

namespace {

// Each city's successor and predecessor on its route, by member and city;
// -1 for a city no route visits.
struct Links {
    std::vector<int16_t> next;
    std::vector<int16_t> previous;
};

Links linksOf(const Population& p, int members, int cities) {
    const std::size_t size = static_cast<std::size_t>(members) * static_cast<std::size_t>(cities);
    Links links{std::vector<int16_t>(size, -1), std::vector<int16_t>(size, -1)};
    for (int m = 0; m < members; ++m) {
        const Individual& member = p.individual(m);
        const std::size_t row = static_cast<std::size_t>(m) * static_cast<std::size_t>(cities);
        for (int t = 0; t < member.tourCount(); ++t) {
            const Tour& tour = member.tour(t);
            const int n = tour.cityCount;
            for (int i = 0; i < n; ++i) {
                const auto c = row + static_cast<std::size_t>(tour.city(i));
                links.next[c] = tour.city((i + 1) % n);
                links.previous[c] = tour.city((i + n - 1) % n);
            }
        }
    }
    return links;
}

// The cities but the depot whose successor on a's routes is neither
// neighbour on b's.
int brokenPairs(const Links& links, int a, int b, int cities) {
    const std::size_t rowA = static_cast<std::size_t>(a) * static_cast<std::size_t>(cities);
    const std::size_t rowB = static_cast<std::size_t>(b) * static_cast<std::size_t>(cities);
    int broken = 0;
    for (std::size_t c = 1; c < static_cast<std::size_t>(cities); ++c) {
        const int16_t next = links.next[rowA + c];
        broken += next != links.next[rowB + c] && next != links.previous[rowB + c] ? 1 : 0;
    }
    return broken;
}

} // namespace

void chooseDiverseSurvivors(Population& p, int nearest) {
    const int members = p.count;
    const int keep = p.maxIndividuals;
    if (members <= keep || keep < 1 || nearest < 1) {
        return;
    }
    const int cities = p.individual(0).world().getCities();
    const Links links = linksOf(p, members, cities);
    const auto n = static_cast<std::size_t>(members);
    std::vector<int> distance(n * n, 0);
    for (int a = 0; a < members; ++a) {
        for (int b = a + 1; b < members; ++b) {
            const int d = brokenPairs(links, a, b, cities);
            distance[static_cast<std::size_t>(a) * n + static_cast<std::size_t>(b)] = d;
            distance[static_cast<std::size_t>(b) * n + static_cast<std::size_t>(a)] = d;
        }
    }
    // The sum of each member's distances to its nearest others: the mean times a constant.
    const int counted = std::min(nearest, members - 1);
    std::vector<int64_t> spread(n, 0);
    std::vector<int> row;
    for (std::size_t a = 0; a < n; ++a) {
        row.assign(distance.begin() + static_cast<std::ptrdiff_t>(a * n),
                   distance.begin() + static_cast<std::ptrdiff_t>((a + 1) * n));
        row.erase(row.begin() + static_cast<std::ptrdiff_t>(a));
        std::partial_sort(row.begin(), row.begin() + counted, row.end());
        spread[a] = std::accumulate(row.begin(), row.begin() + counted, int64_t{0});
    }
    std::vector<int> byDistance(n);
    std::iota(byDistance.begin(), byDistance.end(), 0);
    std::stable_sort(byDistance.begin(), byDistance.end(), [&spread](int x, int y) {
        return spread[static_cast<std::size_t>(x)] > spread[static_cast<std::size_t>(y)];
    });
    // Both places scaled by members - 1; the weight's 1 - 4 / members by members.
    const int64_t elite = std::min(4, members);
    std::vector<int64_t> biased(n);
    for (std::size_t k = 0; k < n; ++k) {
        const auto m = static_cast<std::size_t>(byDistance[k]);
        biased[m] = static_cast<int64_t>(m) * members + (members - elite) * static_cast<int64_t>(k);
    }
    // A member with the routes of a better one (its trucks in another order
    // at most) comes after every other.
    const int64_t last = int64_t{2} * members * members;
    for (std::size_t m = 1; m < n; ++m) {
        for (std::size_t b = 0; b < m; ++b) {
            if (distance[b * n + m] == 0) {
                biased[m] += last;
                break;
            }
        }
    }
    std::vector<int> order(n - 1);
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(), [&biased](int x, int y) {
        return biased[static_cast<std::size_t>(x)] < biased[static_cast<std::size_t>(y)];
    });
    std::vector<bool> chosen(n, false);
    chosen[0] = true;
    for (int k = 0; k + 1 < keep; ++k) {
        chosen[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])] = true;
    }
    // The chosen move to the front in their order; the others behind them.
    int front = 0;
    for (int m = 0; m < members; ++m) {
        if (chosen[static_cast<std::size_t>(m)]) {
            if (m != front) {
                std::swap(p.individual(front), p.individual(m));
            }
            ++front;
        }
    }
}

} // namespace halvane
