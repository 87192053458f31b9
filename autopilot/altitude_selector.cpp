// Altitude selector: the altitude set knob, the same key events as the
// altitude window. Its frame acts only at the first draw.
#include "autopilot/selector.h"

static constexpr Selector selector = {
    .up = {.box = {18, 0, 21, 17}, .key_event = AP_ALT_VAR_INC},
    .down = {.box = {1, 0, 17, 17}, .key_event = AP_ALT_VAR_DEC},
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

constinit GAUGEHDR gauge_header = gauge_header_of("altitude_selector", &root, mouse_rects, first_draw_only_frame);
