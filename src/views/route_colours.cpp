#include "views/route_colours.h"

#include "views/stop_colours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace halvane {

namespace {

// Routes up to this many each have a hue of their own at full lightness.
constexpr int plainHues = 12;
constexpr std::array<double, 3> lightness{1.0, 0.75, 0.55};
// The most a colour's luminance may be: below 0.3 it keeps a contrast of 3:1
// to white, with room for the rounding of the channels.
constexpr double brightest = 0.29;
constexpr double gamma = 2.2;

double luminance(Rgb c) {
    const auto linear = [](uint8_t v) { return std::pow(v / 255.0, gamma); };
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

// A step through `slots` hues that visits each once and puts consecutive
// routes far apart on the circle: the coprime nearest to a 1 / golden ratio²
// share.
int scatterStep(int slots) {
    int step = std::max(1, static_cast<int>(std::lround(slots * 0.381966)));
    while (std::gcd(step, slots) != 1) {
        ++step;
    }
    return step;
}

} // namespace

Rgb routeColour(int route, int routes) {
    const int levels = routes > plainHues ? static_cast<int>(lightness.size()) : 1;
    int hues = std::max(1, (routes + levels - 1) / levels);
    // Route r takes hue r mod hues and lightness r mod levels: with the two
    // counts coprime no two routes below hues x levels share both.
    if (levels > 1 && hues % levels == 0) {
        ++hues;
    }
    const int slot = static_cast<int>(static_cast<long>(route % hues) * scatterStep(hues) % hues);
    const Rgb pure = hueColour(360.0 * slot / hues);
    const double fit = std::min(1.0, std::pow(brightest / luminance(pure), 1.0 / gamma));
    return shaded(pure, fit * lightness[static_cast<std::size_t>(route % levels)]);
}

} // namespace halvane
