/*
 * Keeps a log of display calls, so that a test can check which views were copied or repainted and
 * in which order. Calls for a truck end in its number, as in "route copy 2"; the tours passed in
 * are ignored.
 */
#pragma once

#include "engine/statistics.h"

#include <string>
#include <vector>

namespace halvane::test {

// A display that records every call, in order, as a short text.
class RecordingDisplay : public Display {
public:
    std::vector<std::string> calls;

    void copyRouteTour(int truck, const Tour&) override { record("route copy", truck); }
    void copyTruckTour(int truck, const Tour&) override { record("truck copy", truck); }
    void drawStatus() override { calls.emplace_back("status"); }
    void repaintRouteView(int truck) override { record("route repaint", truck); }
    void repaintTruckView(int truck) override { record("truck repaint", truck); }

private:
    void record(const std::string& what, int truck) {
        calls.push_back(what + " " + std::to_string(truck));
    }
};

} // namespace halvane::test
