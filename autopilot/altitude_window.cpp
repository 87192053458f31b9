// Altitude window: the selected altitude, at least four digits; the arrows
// step again and again while held.
#include "autopilot/readout_window.h"

// "%04.0f" prints no decimals and pads with zeros to four characters: 500 shows as 0500, 12000 as
// 12000.
static constexpr ReadoutWindow window = {
    .bitmap = altitude_window_background.id,
    .background_flags = drawn_luminous,
    .text_position = {0, 0},
    .text_box = {43, 13},
    .token = AUTOPILOT_ALTITUDE_LOCK_VAR,
    .format = "%04.0f",
};
// The up area covers x 21 to 41 and the down area x 0 to 18. Both use the shared flags, so a held
// button keeps sending its key event.
static constexpr ArrowPair arrows = {
    .up = {.box = {21, 0, 20, 10}, .key_event = AP_ALT_VAR_INC},
    .down = {.box = {0, 0, 18, 12}, .key_event = AP_ALT_VAR_DEC},
    .mouse_flags = MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT,
};

#include "autopilot/arrow_areas_gauge.inc"
#include "autopilot/readout_window_gauge.inc"

static constinit MOUSERECT mouse_rects[] = {
    mouse_parent(),
    mouse_tooltip("Autopilot Altitude"),
    up_arrow_area(),
    down_arrow_area(),
    mouse_end_parent(),
    mouse_end_list(),
};

constinit GAUGEHDR gauge_header = gauge_header_of("altitude_window", &root, mouse_rects, standard_frame);
// Empty: this module registers no token table of its own.
const ModuleParts module_parts = {};
