/*
 * Computes colours from hues, and from a stop's place in its route. stopColour turns the place
 * into a share, scaleColour the share into a hue from blue (240) down to red (0), and hueColour
 * the hue into channels.
 */
#include "views/stop_colours.h"

#include <algorithm>
#include <cmath>

namespace halvane {

namespace {

uint8_t channel(double v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

} // namespace

Rgb hueColour(double hue) {
    const double saturation = 0.85;
    const double sector = hue / 60.0;
    const double f = sector - std::floor(sector);
    const double p = 1.0 - saturation;
    const double q = 1.0 - saturation * f;
    const double t = 1.0 - saturation * (1.0 - f);
    double r = 1.0;
    double g = 1.0;
    double b = 1.0;
    // The remainder brings a hue of 360 back to red. Hue 240 is sector 4 with f = 0, so t = 0.15
    // and the result is (38, 38, 255).
    switch (static_cast<int>(sector) % 6) {
    case 0:
        r = 1.0, g = t, b = p;
        break;
    case 1:
        r = q, g = 1.0, b = p;
        break;
    case 2:
        r = p, g = 1.0, b = t;
        break;
    case 3:
        r = p, g = q, b = 1.0;
        break;
    case 4:
        r = t, g = p, b = 1.0;
        break;
    default:
        r = 1.0, g = p, b = q;
        break;
    }
    return {channel(r), channel(g), channel(b)};
}

Rgb stopColour(int stop, int last) {
    // A single stop would divide by zero and gets share 0, blue. Stop 3 of 5 has share 0.5, hue
    // 120, green.
    return scaleColour(last <= 1 ? 0.0 : static_cast<double>(stop - 1) / (last - 1));
}

Rgb scaleColour(double share) {
    return hueColour(240.0 * (1.0 - std::clamp(share, 0.0, 1.0)));
}

Rgb shaded(Rgb colour, double share) {
    const auto dim = [share](uint8_t c) { return channel(c / 255.0 * share); };
    return {dim(colour.red), dim(colour.green), dim(colour.blue)};
}

} // namespace halvane
