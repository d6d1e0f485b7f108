#include "views/truck_view.h"

#include "engine/statistics.h"
#include "plan/tour.h"
#include "views/canvas.h"
#include "world/world.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace halvane {

Projection Projection::at(double azimuthDegrees, double elevationDegrees) {
    Projection p{};
    p.distance = 2000.0;
    p.focal = 500.0;
    p.degree = 0.017453292519943295;
    p.azimuth = p.degree * azimuthDegrees;
    p.elevation = p.degree * elevationDegrees;
    p.cosAzimuth = std::cos(p.azimuth);
    p.sinAzimuth = std::sin(p.azimuth);
    p.cosElevation = std::cos(p.elevation);
    p.sinElevation = std::sin(p.elevation);
    return p;
}

const Projection& Projection::standard() {
    static const Projection projection =
        at(TruckView::standardAzimuth, TruckView::standardElevation);
    return projection;
}

void TruckView::create(WindowSystem& windows, int number) {
    window.handle = windows.createViewWindow(ViewKind::Truck);
    windows.showViewWindow(window.handle);
    truckNumber = static_cast<int16_t>(number);
}

void TruckView::copyTour(const Tour& tour) {
    packCount = tour.packCount;
    loadedCount = std::min<int16_t>(tour.loadedCount, capacity);
    volSum = tour.volSum;
    penalty = tour.penalty;
    truck = tour.truck;
    extent = tour.extent;
    std::copy_n(tour.loaded.begin(), loadedCount, loaded.begin());
}

void TruckView::turn(double azimuthDegrees, double elevationDegrees) {
    azimuth = std::clamp(azimuth + azimuthDegrees, 0.0, 90.0);
    elevation = std::clamp(elevation + elevationDegrees, 0.0, 90.0);
    projection = Projection::at(azimuth, elevation);
}

void TruckView::resetViewpoint() {
    azimuth = standardAzimuth;
    elevation = standardElevation;
    projection = Projection::standard();
}

void TruckView::paint(Canvas& canvas, const World& world, const Statistics& statistics) const {
    canvas.clear(Brush::DarkGray);
    if (statistics.bestFitness == std::numeric_limits<int32_t>::max()) {
        return;
    }
    for (int k : drawingOrder()) {
        drawBox(canvas, loaded[k]);
    }
    canvas.setTitle(title(world));
}

namespace {

// B does not lie wholly beyond A on any axis, so it must be drawn before A.
bool drawnBefore(const Placement& a, const Placement& b) {
    return add16(a.location.x, a.size.x) > b.location.x &&
           add16(a.location.y, a.size.y) > b.location.y &&
           add16(a.location.z, a.size.z) > b.location.z;
}

} // namespace

std::vector<int> TruckView::drawingOrder() const {
    const int n = loadedCount;
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        order[k] = k;
    }
    int i = 0;
    int tries = 0;
    while (i + 1 < n) {
        const Placement& a = loaded[order[i]];
        int s = i + 1;
        while (s < n && !drawnBefore(a, loaded[order[s]])) {
            ++s;
        }
        if (s < n) {
            std::swap(order[i], order[s]);
            // Boxes that block each other in a cycle get a bounded number of exchanges.
            if (n - i >= tries) {
                ++tries;
                continue;
            }
        }
        ++i;
        tries = 0;
    }
    return order;
}

namespace {

struct Projected {
    double u;
    double v;
    double d;
};

// A point (a along y, b along x, c along z) seen from the viewpoint.
Projected project(const Projection& p, double a, double b, double c) {
    return {-a * p.sinAzimuth + b * p.cosAzimuth,
            -a * p.cosAzimuth * p.cosElevation - b * p.sinAzimuth * p.cosElevation +
                c * p.sinElevation,
            -a * p.cosAzimuth * p.sinElevation - b * p.sinAzimuth * p.sinElevation -
                c * p.cosElevation + p.distance};
}

} // namespace

void TruckView::drawBox(Canvas& canvas, const Placement& box) const {
    const Projection& p = projection;
    const double w = window.width;
    const double h = window.height;
    const auto wide = static_cast<int16_t>(toPixel(w * p.focal / 200.0));
    const auto high = static_cast<int16_t>(toPixel(h * p.focal / 200.0));
    const int16_t largest = std::max({truck.x, truck.y, truck.z});
    int16_t s = 1;
    if (largest > 0) {
        s = std::max<int16_t>(1, static_cast<int16_t>(450.0 / largest));
    }

    // A turned viewpoint draws the truck's centre where the standard one does,
    // so that the picture turns in place; at the standard angles the shift is 0.
    const Projected turned = project(p, s * truck.y / 2.0, s * truck.x / 2.0, s * truck.z / 2.0);
    const Projected standard =
        project(Projection::standard(), s * truck.y / 2.0, s * truck.x / 2.0, s * truck.z / 2.0);
    const double shiftU = standard.u / standard.d - turned.u / turned.d;
    const double shiftV = standard.v / standard.d - turned.v / turned.d;

    // Corner k: bit 0 the far end on y, bit 1 on x, bit 2 on z. Corner 0 is never visible.
    std::array<Point, 8> corner{};
    for (int k = 1; k < 8; ++k) {
        const auto scaled = [s](int16_t start, int16_t size, bool far) {
            const auto base = static_cast<int16_t>(s * start);
            return far ? add16(base, static_cast<int16_t>(s * size)) : base;
        };
        const double a = scaled(box.location.y, box.size.y, (k & 1) != 0);
        const double b = scaled(box.location.x, box.size.x, (k & 2) != 0);
        const double c = scaled(box.location.z, box.size.z, (k & 4) != 0);
        const Projected q = project(p, a, b, c);
        corner[k] = {toPixel(w / 2 - wide / 10.0 + wide * q.u / q.d + wide * shiftU),
                     toPixel(h / 2 - high * q.v / q.d - high * shiftV)};
    }
    canvas.polygon({corner[7], corner[6], corner[4], corner[5]}, Brush::White);
    canvas.polygon({corner[1], corner[3], corner[7], corner[5]}, Brush::LightGray);
    canvas.polygon({corner[3], corner[2], corner[6], corner[7]}, Brush::Gray);
}

namespace {

// A share of an empty volume shows as 0.
double percent(int64_t part, int64_t whole) {
    return whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

} // namespace

std::string TruckView::title(const World& world) const {
    const int64_t truckVolume = volume(world.getTruckSize());
    const int64_t extentVolume = volume(extent);
    char text[128];
    std::snprintf(text, sizeof text, "T:%d L:%d P:%ld Ve:%.2f%% Vi:%.2f%% Vie:%.2f%%", truckNumber,
                  loadedCount, static_cast<long>(penalty), percent(volSum, truckVolume),
                  percent(volSum, extentVolume), percent(extentVolume, truckVolume));
    return text;
}

} // namespace halvane
