// Push-back call: one press calls the ground crew. The area is declared as
// stored, one pixel taller than the bitmap.
#include "callouts/call_button.h"

static constexpr CallButton call_button = {
    .bitmap = pushback_call_button_face.id,
    .image_flags = drawn,
    .key_event = PANEL_6,
};

#include "callouts/call_button_gauge.inc"

static constinit MOUSERECT mouse_rects[] = {
    mouse_parent(),
    mouse_tooltip("Push Back Call"),
    mouse_child({1, 1, 17, 20}, CURSOR_HAND, MOUSE_LEFTSINGLE, send_on_click<call_button.key_event>),
    mouse_end_parent(),
    mouse_end_list(),
};

constinit GAUGEHDR gauge_header = gauge_header_of("pushback_call_button", &root, mouse_rects, standard_frame);
const ModuleParts module_parts = {};
