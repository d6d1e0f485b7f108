#pragma once

#include "base/placement.h"
#include "views/window_base.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace halvane {

class Canvas;
class Statistics;
class Tour;
class World;

// The viewpoint of a truck view.
struct Projection {
    double distance;
    double elevation;
    double azimuth;
    double focal;
    double cosAzimuth;
    double cosElevation;
    double sinAzimuth;
    double sinElevation;
    double degree;

    // 35 degrees azimuth and 70 degrees elevation.
    static const Projection& standard();
    // The standard distance and focal length at other angles, in degrees.
    static Projection at(double azimuthDegrees, double elevationDegrees);
};

// One truck's load of the best plan in perspective: every loaded pack a box
// with three visible faces.
class TruckView {
public:
    static constexpr int capacity = 128;

    void create(WindowSystem& windows, int truckNumber);
    void copyTour(const Tour& tour);
    // Turns the viewpoint by the given degrees. Both angles stay within 0..90:
    // only from there are the three faces drawn the ones that face the viewer.
    void turn(double azimuthDegrees, double elevationDegrees);
    void resetViewpoint();
    // Draws nothing but the background until a best plan exists.
    void paint(Canvas& canvas, const World& world, const Statistics& statistics) const;

    // Indices into `loaded`: boxes that must be covered come first.
    std::vector<int> drawingOrder() const;
    void drawBox(Canvas& canvas, const Placement& box) const;
    std::string title(const World& world) const;

    std::array<Placement, capacity> loaded{};
    int16_t loadedCount = 0;
    int16_t packCount = 0;
    Triple extent;
    Triple truck;
    int32_t penalty = 0;
    int64_t volSum = 0;
    WindowBase window;
    int16_t truckNumber = 0;
    double azimuth = standardAzimuth;     // degrees
    double elevation = standardElevation; // degrees
    Projection projection = Projection::standard();

    static constexpr double standardAzimuth = 35.0;
    static constexpr double standardElevation = 70.0;
};

} // namespace halvane
