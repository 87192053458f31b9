// Panel call: one press calls the cabin panel. No tooltip; its header
// routines hand the element tree to the host.
#include "callouts/call_button.h"

static constexpr CallButton call_button = {
    .bitmap = panel_call_button_face.id,
    .image_flags = drawn,
    .key_event = PANEL_5,
};

#include "callouts/call_button_gauge.inc"

static constinit MOUSERECT mouse_rects[] = {
    mouse_parent(),
    mouse_child({2, 1, 21, 22}, CURSOR_HAND, MOUSE_LEFTSINGLE, send_on_click<call_button.key_event>),
    mouse_end_parent(),
    mouse_end_list(),
};

constinit GAUGEHDR gauge_header = gauge_header_with_routines("panel_call_button", &root, mouse_rects);
