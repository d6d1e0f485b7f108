#pragma once

#include "base/placement.h"
#include "views/canvas.h"
#include "views/window_base.h"
#include "views/zoom.h"

#include <array>
#include <cstdint>
#include <optional>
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
// with three visible faces. Options add the truck's outline and colour the
// boxes by the stop their city has on the truck's route.
class TruckView {
public:
    static constexpr int capacity = 128;

    void create(WindowSystem& windows, int truckNumber);
    // Also numbers the stops of the loaded packs' cities when the world routes.
    void copyTour(const Tour& tour);
    // Turns the viewpoint by the given degrees. The azimuth goes all round;
    // the elevation stays within 0..90, from straight above to level with
    // the floor, since from below the floor would have to be drawn.
    void turn(double azimuthDegrees, double elevationDegrees);
    void resetViewpoint();
    // Draws nothing but the background until a best plan exists.
    void paint(Canvas& canvas, const World& world, const Statistics& statistics) const;

    // Indices into `loaded`: boxes that must be covered come first.
    std::vector<int> drawingOrder() const;
    // With a colour the faces are that colour, shaded, instead of white and grays.
    void drawBox(Canvas& canvas, const Placement& box, std::optional<Rgb> colour = {}) const;
    std::string title(const World& world) const;
    // The title in words and units, for the single window.
    std::string caption(const World& world) const;

    // What a box shows at the playback's position: drawn as loaded, singled
    // out (leaving at the stop shown, or going in at the step shown), or gone
    // (unloaded already, or not loaded yet).
    enum class BoxPlay { Kept, Moving, Gone };
    // Position 0 shows the whole load; unloading goes through stops 1..lastStop,
    // loading through steps 1..loadedCount.
    struct Playback {
        bool loading = false;
        int position = 0;
    };
    int playbackLength() const { return playback.loading ? loadedCount : lastStop; }
    BoxPlay playOf(int k) const;
    // The playback's position in words: what leaves and what stays, or what goes in.
    std::string playbackText() const;
    // The index into `loaded` of the box drawn on top at the point.
    std::optional<int> boxAt(Point at) const;
    // What the pointer shows over loaded box k: its step, pack and stop.
    std::string describeBox(int k) const;
    // The axes whose far ends face away from the viewer at this azimuth:
    // bit 0 for y, bit 1 for x, as the corners of a box are numbered.
    int mirrored() const;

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
    // The stop of each loaded pack's city on the route, 1..lastStop; 0 for
    // the depot's pack and for every pack when the world does not route.
    std::array<int16_t, capacity> stops{};
    int16_t lastStop = 0;
    Zoom zoom{0.25, 8.0};
    // Draws the truck's edges: those behind the load first, the rest over it.
    bool outline = false;
    // Colours the boxes by stop and shows the scale.
    bool byStop = false;
    Playback playback;
    // The colour of the boxes the playback singles out.
    static constexpr Rgb movingColour{255, 120, 0};

    static constexpr double standardAzimuth = 35.0;
    static constexpr double standardElevation = 70.0;

private:
    // The eight projected corners; corner k has bit 0 set at the far end on
    // y, bit 1 on x, bit 2 on z.
    std::array<Point, 8> corners(const Placement& box) const;
    // The three faces that face the viewer: the top, the y side, the x side.
    std::array<std::array<Point, 4>, 3> faces(const Placement& box) const;
    void numberStops(const Tour& tour);
    void drawOutline(Canvas& canvas, bool behind) const;
    void drawScale(Canvas& canvas) const;
    bool coloursStops() const { return byStop && lastStop > 0; }
};

} // namespace halvane
