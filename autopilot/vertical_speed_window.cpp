// Vertical speed window: the selected vertical speed, at least four
// characters with the sign; one step per press.
#include "autopilot/readout_window.h"

// The number in the window is the vertical-hold token printed with "%04.0f": no decimals,
// zero-padded to four characters with the sign counted, so 500 shows "0500" and -70 shows "-070".
static constexpr ReadoutWindow window = {
    .bitmap = vertical_speed_window_background.id,
    .background_flags = drawn_luminous,
    .text_position = {0, 0},
    .text_box = {43, 13},
    .token = AUTOPILOT_VERTICAL_HOLD_VAR,
    .format = "%04.0f",
};
// Each arrow box sends its own key event on a single left click, one step per press.
static constexpr ArrowPair arrows = {
    .up = {.box = {18, 1, 22, 12}, .key_event = AP_VS_VAR_INC},
    .down = {.box = {0, 0, 14, 11}, .key_event = AP_VS_VAR_DEC},
    .mouse_flags = MOUSE_LEFTSINGLE,
};

#include "autopilot/arrow_areas_gauge.inc"
#include "autopilot/readout_window_gauge.inc"

// The tooltip and both arrow areas sit inside one parent rectangle, which is closed before the
// list ends.
static constinit MOUSERECT mouse_rects[] = {
    mouse_parent(),
    mouse_tooltip("Autopilot Vertical Speed"),
    up_arrow_area(),
    down_arrow_area(),
    mouse_end_parent(),
    mouse_end_list(),
};

// The gauge is registered under this name together with the mouse list above.
constinit GAUGEHDR gauge_header = gauge_header_of("vertical_speed_window", &root, mouse_rects, standard_frame);
const ModuleParts module_parts = {};
