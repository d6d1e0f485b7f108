#pragma once

#include "plan/individual.h"

#include <cstdint>
#include <string>

namespace halvane {

class ViewSet;
class WindowSystem;

// Takes the last loaded packs away from every truck view so that the boxes
// underneath show. Works on copies: the population is never touched.
class PackingInspection {
public:
    explicit PackingInspection(const Individual& best);

    int16_t takeAway() const { return takeAway_; }
    // "Take away %d Packs."
    std::string caption() const;
    // Shows one pack more: one fewer is taken away, until none is.
    void more(ViewSet& views, WindowSystem& windows);
    // One pack more taken away; every truck keeps at least one.
    void less(ViewSet& views, WindowSystem& windows);

private:
    void show(ViewSet& views, WindowSystem& windows);

    Individual bestCopy_;
    Individual working_;
    int16_t takeAway_ = 0;
};

} // namespace halvane
