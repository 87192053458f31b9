// The left mouse button over one gauge: hit-testing of the child areas and
// the press, hold and repeat rhythm.
#pragma once

#include <deque>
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

// The left button: presses in the order they came, each waiting for the
// one before it to be released, so no press is lost.
class Mouse {
public:
    // Presses that may wait behind the one under way.
    static constexpr int MAX_WAITING = 16;

    // A press over an area, held for hold_cycles cycles: from the next cycle,
    // or from the cycle the press before it ends. Returns how many presses
    // are ahead of it, or -1 (and nothing is pressed) when MAX_WAITING
    // already wait.
    int press(std::string gauge, MouseHit hit, int hold_cycles);
    // At the start of each cycle: the callback call this cycle owes, if any.
    std::optional<Click> tick();
    // The button comes up: the newest press ends, though one no cycle has
    // seen yet still gets its click.
    void release();
    // The gauge is unloaded: its presses go.
    void release_gauge(const std::string& gauge);
    bool held() const { return !presses_.empty(); }

private:
    struct Press {
        std::string gauge;
        MOUSERECT* area;
        PIXPOINT relative;
        int hold_cycles;
        int held_cycles = -1;  // -1: pressed, not yet seen by a cycle
    };
    std::deque<Press> presses_;  // the first is under way
};

}  // namespace sim
