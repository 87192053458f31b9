// Radar call: one press calls the radar station.
#include "callouts/call_button.h"

// The row call_button_gauge.inc reads: this face bitmap with luminous drawing flags, and the key
// event each click sends.
static constexpr CallButton call_button = {
    .bitmap = radar_call_button_face.id,
    .image_flags = drawn_luminous,
    .key_event = PANEL_3,
};

#include "callouts/call_button_gauge.inc"

// One hand-cursor area, 2..36 across and 1..39 down on the 40-pixel face, sends PANEL_3 on each
// left single click.
static constinit MOUSERECT mouse_rects[] = {
    mouse_parent(),
    mouse_tooltip("Radar Call"),
    mouse_child({2, 1, 36, 39}, CURSOR_HAND, MOUSE_LEFTSINGLE, send_on_click<call_button.key_event>),
    mouse_end_parent(),
    mouse_end_list(),
};

constinit GAUGEHDR gauge_header = gauge_header_of("radar_call_button", &root, mouse_rects, standard_frame);
// Empty parts: this button reads no tokens and keeps no named variables.
const ModuleParts module_parts = {};
