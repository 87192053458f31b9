// Speed window: the selected speed, three digits; no tooltip; the arrows
// step again and again while held.
#include "autopilot/readout_window.h"

// The text starts at the corner and fills the box. The format zero-pads to three digits, so 85
// shows as 085.
static constexpr ReadoutWindow window = {
    .bitmap = speed_window_background.id,
    .background_flags = drawn,
    .text_position = {0, 0},
    .text_box = {75, 16},
    .token = AUTOPILOT_AIRSPEED_HOLD_VAR,
    .format = "%03.0f",
};
// Defined before arrow_areas_gauge.inc, which reads it. MOUSE_DOWN_REPEAT keeps a held press
// sending. The boxes don't overlap: down spans x 1–33 and up spans x 37–69.
static constexpr ArrowPair arrows = {
    .up = {.box = {37, 3, 33, 16}, .key_event = AP_SPD_VAR_INC},
    .down = {.box = {1, 2, 33, 17}, .key_event = AP_SPD_VAR_DEC},
    .mouse_flags = MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT,
};

#include "autopilot/arrow_areas_gauge.inc"
#include "autopilot/readout_window_gauge.inc"

static constinit MOUSERECT mouse_rects[] = {
    mouse_parent(),
    up_arrow_area(),
    down_arrow_area(),
    mouse_end_parent(),
    mouse_end_list(),
};

constinit GAUGEHDR gauge_header = gauge_header_of("speed_window", &root, mouse_rects, standard_frame);
const ModuleParts module_parts = {};
