// The left mouse button over one gauge: hit-testing of the child areas and
// the press, hold and repeat rhythm.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/records.h"

namespace sim {

// The host repeats a MOUSE_DOWN_REPEAT area every this many cycles.
constexpr int MOUSE_REPEAT_CYCLES = 3;

struct MouseHit {
    MOUSERECT* area;
    PIXPOINT relative;  // the point relative to the area
};

// A child area with its box in gauge pixels (child boxes are relative to
// their parent's box in the list).
struct MouseArea {
    MOUSERECT* area;
    PIXBOX box;
};

// The child areas of the list, in list order.
std::vector<MouseArea> mouse_areas(MOUSERECT* list);

// The first child area of the list, in list order, that holds the point.
std::optional<MouseHit> hit_test(MOUSERECT* list, PIXPOINT point);

struct Click {
    std::string gauge;
    MOUSERECT* area;
    PIXPOINT relative;
};

class Mouse {
public:
    // A press over an area, held for hold_cycles cycles from the next one.
    void press(std::string gauge, MouseHit hit, int hold_cycles);
    // At the start of each cycle: the callback call this cycle owes, if any.
    std::optional<Click> tick();
    // The button comes up: the press ends, though a press no cycle has seen
    // yet still gets its click.
    void release();
    void release_gauge(const std::string& gauge);
    bool held() const { return area_ != nullptr; }

private:
    std::string gauge_;
    MOUSERECT* area_ = nullptr;
    PIXPOINT relative_{};
    int hold_cycles_ = 0;
    int held_cycles_ = -1;  // -1: pressed, not yet seen by a cycle
};

}  // namespace sim
