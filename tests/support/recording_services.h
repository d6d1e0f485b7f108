#pragma once

#include "services/headless_services.h"

#include <vector>

namespace halvane::test {

// Headless services that also record the busy cursor's frames (-1 = normal cursor).
class RecordingServices : public HeadlessServices {
public:
    std::vector<int> shown;

protected:
    void showBusyFrame(int frame) override { shown.push_back(frame); }
    void showNormalCursor() override { shown.push_back(-1); }
};

} // namespace halvane::test
