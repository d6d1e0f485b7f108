/*
 * Draws a truck's load as boxes in perspective, describes it in words and finds the box under a
 * point. A copied tour supplies the packs and their stops; painting then orders the boxes from
 * back to front, projects their corners and fills the three faces turned to the viewer. The hit
 * test uses the same order and faces, walked from the front. The angles and the projection derived
 * from them must change together, as turning and resetting the viewpoint do, because drawing reads
 * only the projection. The playback position decides which boxes are painted, singled out or left
 * out, and the playback text counts by the same test.
 */
#include "views/truck_view.h"

#include "engine/statistics.h"
#include "plan/tour.h"
#include "views/canvas.h"
#include "views/stop_colours.h"
#include "world/world.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

namespace halvane {

// The sines and cosines are computed once here, so that projecting a point takes only products and
// sums. The factor degree turns degrees into radians: 90 becomes about 1.5708.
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

// Built on the first call and shared from then on; it also serves as the reference that keeps a
// turned picture in place.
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
    // The arrays hold 128 packs, so a tour with 130 loaded packs shows the first 128, and
    // loadedCount stays a valid bound for loaded and stops.
    loadedCount = std::min<int16_t>(tour.loadedCount, capacity);
    volSum = tour.volSum;
    penalty = tour.penalty;
    truck = tour.truck;
    extent = tour.extent;
    std::copy_n(tour.loaded.begin(), loadedCount, loaded.begin());
    // Must follow the copy of the packs, since it looks up the city of each entry in loaded.
    numberStops(tour);
}

// The loaded packs' stops as the tour numbers them; the depot's pack and a
// pack whose city is off the route have none (0).
void TruckView::numberStops(const Tour& tour) {
    // Clearing first leaves no stops of an earlier tour behind when the world does not route or
    // the route is empty.
    stops.fill(0);
    lastStop = 0;
    const int n = tour.cityCount;
    if (!tour.world().testFlags(flag::ROUTING) || n <= 0) {
        return;
    }
    // By city: a route may visit more cities than the view holds loads.
    std::vector<int16_t> stopOf(tour.world().cities.size());
    // The table starts with zeros, so a city that the tour does not number keeps stop 0.
    lastStop = tour.numberStops(stopOf);
    for (int k = 0; k < loadedCount; ++k) {
        const int16_t id = tour.world().cityOf(loaded[static_cast<std::size_t>(k)].id);
        stops[static_cast<std::size_t>(k)] = id >= 0 && static_cast<std::size_t>(id) < stopOf.size()
                                                 ? stopOf[static_cast<std::size_t>(id)]
                                                 : int16_t{0};
    }
}

void TruckView::turn(double azimuthDegrees, double elevationDegrees) {
    // fmod keeps the sign of its first argument, hence the correction below: 350 + 20 gives 10,
    // while 10 - 30 gives -20 and then 340.
    azimuth = std::fmod(azimuth + azimuthDegrees, 360.0);
    if (azimuth < 0.0) {
        azimuth += 360.0;
    }
    // Adding 360 to a tiny negative angle can round to exactly 360, which would leave the range 0
    // up to but not including 360.
    if (azimuth >= 360.0) {
        azimuth = 0.0;
    }
    elevation = std::clamp(elevation + elevationDegrees, 0.0, 90.0);
    projection = Projection::at(azimuth, elevation);
}

// With a positive cosine a larger y lies nearer to the viewer, and with a positive sine a larger x
// does; a negative one turns that axis round. An azimuth of 35 gives 0, 120 gives 1 and 200 gives
// 3.
int TruckView::mirrored() const {
    return (projection.cosAzimuth < 0.0 ? 1 : 0) | (projection.sinAzimuth < 0.0 ? 2 : 0);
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
    // The outline takes two passes around the boxes: the edges behind the load must be there
    // before the boxes cover them, and the others go over the boxes.
    if (outline) {
        drawOutline(canvas, true);
    }
    for (int k : drawingOrder()) {
        const BoxPlay play = playOf(k);
        if (play == BoxPlay::Gone) {
            continue;
        }
        std::optional<Rgb> colour;
        // The playback's colour wins over the stop's colour. A box without a stop gets no colour
        // and falls back to white and grays.
        if (play == BoxPlay::Moving) {
            colour = movingColour;
        } else if (coloursStops() && stops[k] > 0) {
            colour = stopColour(stops[k], lastStop);
        }
        drawBox(canvas, loaded[k], colour);
    }
    if (outline) {
        drawOutline(canvas, false);
    }
    if (coloursStops()) {
        drawScale(canvas);
    }
    canvas.setTitle(title(world));
}

namespace {

// B does not lie wholly beyond A, towards the viewer, on any axis, so it must
// be drawn before A. On a mirrored axis the viewer looks from its near end.
bool drawnBefore(const Placement& a, const Placement& b, int mirrored) {
    const auto notBeyond = [](int16_t aStart, int16_t aSize, int16_t bStart, int16_t bSize,
                              bool flipped) {
        // The comparison is strict, so boxes that only touch are free of each other on that axis:
        // if A ends at 10 and B starts at 10, B lies beyond A and need not come first. One such
        // axis is enough to make the whole test false.
        return flipped ? add16(bStart, bSize) > aStart : add16(aStart, aSize) > bStart;
    };
    // Height is never mirrored, because the elevation stays within 0..90 and the viewer never
    // looks from below.
    return notBeyond(a.location.x, a.size.x, b.location.x, b.size.x, (mirrored & 2) != 0) &&
           notBeyond(a.location.y, a.size.y, b.location.y, b.size.y, (mirrored & 1) != 0) &&
           notBeyond(a.location.z, a.size.z, b.location.z, b.size.z, false);
}

} // namespace

// Fills the order from the back. The box at position i stays if no later box must be drawn before
// it; otherwise the two change places and the new box at i is tested in turn. Sorting with a
// comparator would not do, since the relation between boxes is not a consistent order and may run
// in a cycle.
std::vector<int> TruckView::drawingOrder() const {
    const int n = loadedCount;
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        order[k] = k;
    }
    const int flipped = mirrored();
    int i = 0;
    int tries = 0;
    while (i + 1 < n) {
        const Placement& a = loaded[order[i]];
        int s = i + 1;
        // Positions before i are settled, so only later boxes can still claim this place.
        while (s < n && !drawnBefore(a, loaded[order[s]], flipped)) {
            ++s;
        }
        if (s < n) {
            std::swap(order[i], order[s]);
            // Boxes that block each other in a cycle get a bounded number of exchanges.
            if (n - i >= tries) {
                // With 3 boxes left, four exchanges are tested again; after the fifth the box now
                // at i is kept untested and the search moves on, so the loop ends even for a
                // cycle.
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

// Coordinates relative to the viewer: u to the right, v upwards and d the depth, by which u and v
// are divided for the perspective.
struct Projected {
    double u;
    double v;
    double d;
};

// A point (a along y, b along x, c along z) seen from the viewpoint.
Projected project(const Projection& p, double a, double b, double c) {
    // The distance of 2000 is added to the depth to keep it positive. A truck scaled to at most
    // 450 a side reaches no more than about 780 towards the viewer, so the division by d stays far
    // from 0.
    return {-a * p.sinAzimuth + b * p.cosAzimuth,
            -a * p.cosAzimuth * p.cosElevation - b * p.sinAzimuth * p.cosElevation +
                c * p.sinElevation,
            -a * p.cosAzimuth * p.sinElevation - b * p.sinAzimuth * p.sinElevation -
                c * p.cosElevation + p.distance};
}

} // namespace

std::array<Point, 8> TruckView::corners(const Placement& box) const {
    const Projection& p = projection;
    const double w = window.width;
    const double h = window.height;
    // The focal length over 200 gives a factor of 2.5: a window 800 wide gives 2000. Width and
    // height scale separately, so the picture stretches with its window.
    const auto wide = static_cast<int16_t>(toPixel(w * p.focal / 200.0));
    const auto high = static_cast<int16_t>(toPixel(h * p.focal / 200.0));
    const int16_t largest = std::max({truck.x, truck.y, truck.z});
    // A whole factor enlarges small trucks to at most 450 on the longest side: 60 gives 7, since
    // 7.5 is cut off. Trucks beyond 450 and trucks without a size keep 1.
    int16_t s = 1;
    if (largest > 0) {
        s = std::max<int16_t>(1, static_cast<int16_t>(450.0 / largest));
    }

    // A turned viewpoint draws the truck's centre where the standard one does,
    // so that the picture turns in place; at the standard angles the shift is 0.
    const Projected turned = project(p, s * truck.y / 2.0, s * truck.x / 2.0, s * truck.z / 2.0);
    const Projected standard =
        project(Projection::standard(), s * truck.y / 2.0, s * truck.x / 2.0, s * truck.z / 2.0);
    // The shift is taken after the division by depth, in the same units as u / d and v / d, so it
    // moves all corners of every box alike and does not distort them.
    const double shiftU = standard.u / standard.d - turned.u / turned.d;
    const double shiftV = standard.v / standard.d - turned.v / turned.d;

    std::array<Point, 8> corner{};
    for (int k = 0; k < 8; ++k) {
        const auto scaled = [s](int16_t start, int16_t size, bool far) {
            const auto base = static_cast<int16_t>(s * start);
            return far ? add16(base, static_cast<int16_t>(s * size)) : base;
        };
        // The bits of k pick the near or far end on each axis: corner 5 (binary 101) is far on y,
        // near on x and far on z, the numbering that faces and drawOutline rely on.
        const double a = scaled(box.location.y, box.size.y, (k & 1) != 0);
        const double b = scaled(box.location.x, box.size.x, (k & 2) != 0);
        const double c = scaled(box.location.z, box.size.z, (k & 4) != 0);
        const Projected q = project(p, a, b, c);
        // The origin sits left of the middle by a tenth of wide: at a width of 800 that is 400 -
        // 200 = 200. Pixels count downwards, so v is subtracted, and the shift with it. The zoom
        // comes last and applies to the finished picture.
        corner[k] = {toPixel(zoom.x(w / 2 - wide / 10.0 + wide * q.u / q.d + wide * shiftU)),
                     toPixel(zoom.y(h / 2 - high * q.v / q.d - high * shiftV))};
    }
    return corner;
}

// At the standard angles the top, the side at y + dy and the side at x + dx;
// a mirrored axis shows the side at its start instead.
std::array<std::array<Point, 4>, 3> TruckView::faces(const Placement& box) const {
    const std::array<Point, 8> corner = corners(box);
    const int m = mirrored();
    // Exchanging the ends of the mirrored axes picks the opposite side: with m = 1 the side 1, 3,
    // 7, 5 becomes 0, 2, 6, 4. Bit 2 is never set in m, so the top stays the top. Each list runs
    // round its face, which keeps the outline from crossing itself.
    const auto face = [&corner, m](int a, int b, int c, int d) {
        return std::array<Point, 4>{corner[a ^ m], corner[b ^ m], corner[c ^ m], corner[d ^ m]};
    };
    return {face(7, 6, 4, 5), face(1, 3, 7, 5), face(3, 2, 6, 7)};
}

void TruckView::drawBox(Canvas& canvas, const Placement& box, std::optional<Rgb> colour) const {
    const auto shown = faces(box);
    if (colour) {
        // The shares follow the order of faces(): the top is brightest, then the y side, then the
        // x side, like the white, light gray and gray below.
        canvas.fill(shown[0], *colour);
        canvas.fill(shown[1], shaded(*colour, 0.78));
        canvas.fill(shown[2], shaded(*colour, 0.56));
        return;
    }
    canvas.polygon(shown[0], Brush::White);
    canvas.polygon(shown[1], Brush::LightGray);
    canvas.polygon(shown[2], Brush::Gray);
}

// The three edges at the corner farthest from the viewer lie behind the load.
void TruckView::drawOutline(Canvas& canvas, bool behind) const {
    const Rgb amber{255, 200, 0};
    // The truck is treated as a box at the origin, so its edges go through the same projection as
    // the packs.
    const std::array<Point, 8> corner = corners(Placement{0, {0, 0, 0}, truck, 0, 0});
    // The farthest corner is on the floor, and the mirrored axes give its number directly: 0 at
    // the standard angles, 1 when only y is mirrored.
    const int far = mirrored();
    for (int a = 0; a < 8; ++a) {
        for (const int bit : {1, 2, 4}) {
            // An edge joins two corners that differ in one bit. Starting only where that bit is
            // clear visits each of the 12 edges once.
            if ((a & bit) != 0) {
                continue;
            }
            const int b = a | bit;
            // True for the 3 edges at the far corner in the first pass and for the other 9 in the
            // second, so no edge is drawn twice.
            if ((a == far || b == far) == behind) {
                canvas.thinLine(corner[a], corner[b], amber);
            }
        }
    }
}

// A bar from the first stop's colour to the last's in the bottom left corner.
void TruckView::drawScale(Canvas& canvas) const {
    constexpr int bar = 100;
    const int h = window.height;
    // A window without room for the bar and its label goes without the scale rather than having it
    // cover the load.
    if (window.width < bar + 20 || h < 60) {
        return;
    }
    canvas.rectangle({4, h - 42}, {bar + 14, h - 4}, Brush::White);
    char text[32];
    std::snprintf(text, sizeof text, lastStop == 1 ? "Stop %d" : "Stops 1 to %d", lastStop);
    canvas.text({8, h - 40}, text);
    for (int x = 0; x < bar; ++x) {
        // Dividing by bar - 1 lets the columns reach both ends: column 0 has share 0 and column 99
        // has share 1.
        canvas.thinLine({8 + x, h - 20}, {8 + x, h - 9},
                        scaleColour(static_cast<double>(x) / (bar - 1)));
    }
}

namespace {

// Inside or on the edge of a quadrilateral of some area, either way round.
bool inside(const std::array<Point, 4>& q, Point at) {
    // The sum is twice the signed area, and its sign tells which way round the corners run;
    // mirrored faces run the other way. The square (0, 0), (10, 0), (10, 10), (0, 10) gives 200.
    long area = 0;
    for (int i = 0; i < 4; ++i) {
        const Point& a = q[i];
        const Point& b = q[(i + 1) % 4];
        area += static_cast<long>(a.x) * b.y - static_cast<long>(b.x) * a.y;
    }
    // A face that has collapsed to a line has no direction, and without this test no point at all
    // would be turned away below.
    if (area == 0) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        const Point& a = q[i];
        const Point& b = q[(i + 1) % 4];
        // The sign tells on which side of the edge the point lies. For the edge (0, 0) to (10, 0)
        // of that square, (5, 5) gives 50 and passes, (5, -1) gives -10 and is outside, and a
        // point on the edge gives 0 and passes.
        const long cross = static_cast<long>(b.x - a.x) * (at.y - a.y) -
                           static_cast<long>(b.y - a.y) * (at.x - a.x);
        if ((area > 0 && cross < 0) || (area < 0 && cross > 0)) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<int> TruckView::boxAt(Point at) const {
    const std::vector<int> order = drawingOrder();
    // The box drawn last covers the others, so the search runs from the end of the drawing order
    // and the first hit is the one on top.
    for (auto k = order.rbegin(); k != order.rend(); ++k) {
        for (const auto& face : faces(loaded[*k])) {
            if (inside(face, at)) {
                return *k;
            }
        }
    }
    return std::nullopt;
}

std::string TruckView::describeBox(int k) const {
    const Placement& p = loaded[static_cast<std::size_t>(k)];
    char text[160];
    // The count of characters so far is where the next part begins, giving for example "Step 3:
    // pack 17, stop 2 of 5, 40 x 30 x 20 at (0, 0, 50)".
    int used = std::snprintf(text, sizeof text, "Step %d: pack %d", k + 1, p.id);
    const int stop = stops[static_cast<std::size_t>(k)];
    if (stop > 0) {
        used += std::snprintf(text + used, sizeof text - used, ", stop %d of %d", stop, lastStop);
    } else if (p.id == 0) {
        used += std::snprintf(text + used, sizeof text - used, " (the depot's)");
    }
    std::snprintf(text + used, sizeof text - used, ", %d x %d x %d at (%d, %d, %d)", p.size.x,
                  p.size.y, p.size.z, p.location.x, p.location.y, p.location.z);
    return text;
}

namespace {

// A share of an empty volume shows as 0.
double percent(int64_t part, int64_t whole) {
    return whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

} // namespace

TruckView::BoxPlay TruckView::playOf(int k) const {
    // The position may lie past the end after a tour with fewer stops or packs was copied;
    // position 10 of 7 then counts as 7.
    const int at = std::min(playback.position, playbackLength());
    if (at <= 0) {
        return BoxPlay::Kept;
    }
    // Loading: step k + 1 goes in at position k + 1. Unloading: the depot's
    // pack (stop 0) stays aboard to the end.
    const int mine = playback.loading ? k + 1 : stops[static_cast<std::size_t>(k)];
    if (mine == at) {
        return BoxPlay::Moving;
    }
    // Unloading at stop 3, stops 1 and 2 are gone while stop 0 and stops from 4 on are kept.
    // Loading at step 3, the first two packs are kept and those from the fourth on are gone.
    const bool gone = playback.loading ? mine > at : mine > 0 && mine < at;
    return gone ? BoxPlay::Gone : BoxPlay::Kept;
}

std::string TruckView::playbackText() const {
    const int at = std::min(playback.position, playbackLength());
    char text[160];
    if (at <= 0) {
        std::snprintf(text, sizeof text, "The whole load: %d packs", loadedCount);
        return text;
    }
    if (playback.loading) {
        // When loading, the position is at least 1 and at most loadedCount here, so at - 1 is a
        // valid index.
        const Placement& p = loaded[static_cast<std::size_t>(at - 1)];
        const int stop = stops[static_cast<std::size_t>(at - 1)];
        int used = std::snprintf(text, sizeof text, "Loading step %d of %d: pack %d", at,
                                 loadedCount, p.id);
        if (stop > 0) {
            used += std::snprintf(text + used, sizeof text - used, " for stop %d", stop);
        }
        std::snprintf(text + used, sizeof text - used, " goes in, %d before it", at - 1);
        return text;
    }
    int leaving = 0;
    int staying = 0;
    // Packs already gone count in neither sum: with stops 0, 1, 2, 2, 3 at stop 2, two packs leave
    // and two stay.
    for (int k = 0; k < loadedCount; ++k) {
        const BoxPlay play = playOf(k);
        leaving += play == BoxPlay::Moving ? 1 : 0;
        staying += play == BoxPlay::Kept ? 1 : 0;
    }
    std::snprintf(text, sizeof text, "Stop %d of %d: %d %s, %d stay aboard", at, lastStop, leaving,
                  leaving == 1 ? "pack leaves" : "packs leave", staying);
    return text;
}

std::string TruckView::caption(const World& world) const {
    // The truck's volume comes from the world, not from the size copied with the tour.
    const int64_t truckVolume = volume(world.getTruckSize());
    char text[200];
    std::snprintf(text, sizeof text,
                  "Truck %d: %d of %d packs loaded, volume %.1f %% of the truck (%.1f %% of the "
                  "load's extent), penalty %ld",
                  truckNumber, loadedCount, packCount, percent(volSum, truckVolume),
                  percent(volSum, volume(extent)), static_cast<long>(penalty));
    return text;
}

std::string TruckView::title(const World& world) const {
    const int64_t truckVolume = volume(world.getTruckSize());
    const int64_t extentVolume = volume(extent);
    char text[128];
    // The first percentage is the product of the other two: a load of 60 in an extent of 80 and a
    // truck of 100 shows 60, 75 and 80.
    std::snprintf(text, sizeof text, "T:%d L:%d P:%ld Ve:%.2f%% Vi:%.2f%% Vie:%.2f%%", truckNumber,
                  loadedCount, static_cast<long>(penalty), percent(volSum, truckVolume),
                  percent(volSum, extentVolume), percent(extentVolume, truckVolume));
    return text;
}

} // namespace halvane
