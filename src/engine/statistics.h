#pragma once

#include "engine/operator_stats.h"
#include "engine/operator_table.h"

#include <array>
#include <cstdint>
#include <string>

namespace halvane {

class BinaryReader;
class BinaryWriter;
class Individual;
class Tour;
class World;

// What the statistics drive on screen: the status display and the route and
// truck views. The workbench implements it; headless runs use NullDisplay.
class Display {
public:
    virtual ~Display() = default;
    virtual void copyRouteTour(int truck, const Tour& tour) = 0;
    virtual void copyTruckTour(int truck, const Tour& tour) = 0;
    virtual void drawStatus() = 0;
    virtual void repaintRouteView(int truck) = 0;
    virtual void repaintTruckView(int truck) = 0;
};

class NullDisplay : public Display {
public:
    void copyRouteTour(int, const Tour&) override {}
    void copyTruckTour(int, const Tour&) override {}
    void drawStatus() override {}
    void repaintRouteView(int) override {}
    void repaintTruckView(int) override {}
};

// Survivors counted by operator, per generation and since genesis, what each
// operator and move did since genesis, the fitness last handed to the views
// and the two redraw marks.
class Statistics {
public:
    explicit Statistics(Display& display) : display_(&display) {}

    void setDisplay(Display& display) { display_ = &display; }

    void reset();
    void beginGeneration();
    // Hands a plan of a different fitness to the views; always marks the status.
    void recordBest(const Individual& best, const World& world);
    void countSurvivor(OperatorKind kind);
    // Redraws what the marks say, then clears them.
    void refresh(const World& world);

    // Everything but the display, for a checkpoint.
    void save(BinaryWriter& out) const;
    void load(BinaryReader& in);

    double totalShare(OperatorKind kind) const;
    double generationShare(OperatorKind kind) const;

    int32_t bestFitness = 0;
    int16_t statusChanged = 0;
    int16_t viewsChanged = 0;
    // 64 bits: a long run counts billions of survivors since genesis.
    std::array<int64_t, operatorKindCount> totalCounts{};
    std::array<int64_t, operatorKindCount> generationCounts{};
    OperatorStats operators;

private:
    Display* display_;
};

} // namespace halvane
