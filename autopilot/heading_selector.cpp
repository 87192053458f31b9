// Heading selector: the heading set knob, the same key events as the
// heading window. Its frame acts only at the first draw.
#include "autopilot/selector.h"

static constexpr Selector selector = {
    .up = {.box = {19, 0, 19, 20}, .key_event = HEADING_BUG_INC},
    .down = {.box = {0, 1, 18, 17}, .key_event = HEADING_BUG_DEC},
    .child = nullptr,
};

#include "autopilot/selector_gauge.inc"

static constinit MOUSERECT mouse_rects[] = {
    mouse_parent(),
    up_arrow_area(),
    down_arrow_area(),
    mouse_end_parent(),
    mouse_end_list(),
};

constinit GAUGEHDR gauge_header = gauge_header_of("heading_selector", &root, mouse_rects, first_draw_only_frame);
