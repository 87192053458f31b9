// Course window: the selected course, three digits; it only displays.
#include "autopilot/readout_window.h"

// Read by readout_window_gauge.inc, included below. The format zero-pads to three digits, so a
// course of 7.4 shows as 007.
static constexpr ReadoutWindow window = {
    .bitmap = course_window_background.id,
    .background_flags = drawn,
    .text_position = {2, 2},
    .text_box = {40, 13},
    .token = HSI_OBI_NEEDLE,
    .format = "%03.0f",
};

#include "autopilot/readout_window_gauge.inc"

static constinit PlainMouseList mouse_list = plain_mouse_list("Autopilot Course");

constinit GAUGEHDR gauge_header = gauge_header_of("course_window", &root, mouse_list.rects, standard_frame);
// Empty: this window carries no module token table.
const ModuleParts module_parts = {};
