#include "routing/improvement.h"

#include "base/cost.h"
#include "plan/individual.h"
#include "plan/tour.h"
#include "routing/mutations.h"
#include "world/world.h"

#include <algorithm>
#include <cstddef>

namespace halvane {

namespace {

int32_t sum(int32_t a, int32_t b, int32_t c = 0) {
    return addCost(addCost(a, b), c);
}

// Distances between the cities at two route positions.
class Edges {
public:
    explicit Edges(const Tour& tour) : tour_(tour), world_(tour.world()) {}
    int32_t operator()(int p, int q) const { return world_.distance(tour_.city(p), tour_.city(q)); }

private:
    const Tour& tour_;
    const World& world_;
};

} // namespace

void orOpt(Tour& tour, int16_t k) {
    const int n = tour.cityCount;
    const bool reversedToo = tour.world().testFlags(flag::EXTOROPT);
    const Edges d(tour);
    for (int i = 0; i < n - k - 2; ++i) {
        // The run s .. e between positions i and e + 1.
        const int s = i + 1;
        const int e = i + k + 1;
        for (int j = 0; j < n - 1; ++j) {
            if (i <= j && j <= e) {
                continue;
            }
            // Read again after a move: the scan goes on over the changed route.
            const auto oldCost = [&] { return sum(d(i, s), d(e, e + 1), d(j, j + 1)); };
            if (sum(d(i, e + 1), d(j, s), d(e, j + 1)) < oldCost()) {
                translocate(tour, static_cast<int16_t>(s), static_cast<int16_t>(e),
                            static_cast<int16_t>(j));
            }
            if (reversedToo && sum(d(i, e + 1), d(j, e), d(s, j + 1)) < oldCost()) {
                // Reversed in place, not with invert: its realign could turn the
                // route, and the translocation would then move another run.
                std::reverse(tour.cities.begin() + s, tour.cities.begin() + e + 1);
                translocate(tour, static_cast<int16_t>(s), static_cast<int16_t>(e),
                            static_cast<int16_t>(j));
            }
        }
    }
}

void twoOpt(Tour& tour) {
    const int n = tour.cityCount;
    const Edges d(tour);
    for (int i = 0; i < n - 3; ++i) {
        for (int j = 0; j < n - 1; ++j) {
            if (j - i < 2 && i - j < 2) {
                continue;
            }
            if (sum(d(i, j), d(i + 1, j + 1)) < sum(d(i, i + 1), d(j, j + 1))) {
                invert(tour, static_cast<int16_t>(i + 1), static_cast<int16_t>(j));
            }
        }
    }
}

void orOptStep(Individual& individual, int16_t m) {
    for (int t = 0; t < individual.tourCount(); ++t) {
        for (int k = m - 1; k >= 0; --k) {
            orOpt(individual.tour(t), static_cast<int16_t>(k));
        }
    }
}

void twoOptStep(Individual& individual) {
    for (int t = 0; t < individual.tourCount(); ++t) {
        twoOpt(individual.tour(t));
    }
}

} // namespace halvane
