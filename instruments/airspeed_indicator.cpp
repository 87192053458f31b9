// Airspeed indicator: the airspeed pointer and the reference marker show
// their tokens as the host gives them; the knob's halves step the reference
// speed up and down through key events. No state of its own.
#include "frame/gauge.h"
#include "instruments/airspeed_indicator_layout.h"

static FLOAT64 HOSTCALL input_unchanged(ELEMENT_NEEDLE* needle)
{
    mark_shown(&needle->header);
    return needle->source_var.var_value.n;
}

static FAILURE_RECORD failures[3][1] = {};

static constinit ELEMENT_NEEDLE reference_marker = needle_element(
    {
        .bitmap = asi_marker.id,
        .centre = asi_marker_centre,
        .pivot = asi_marker_pivot,
        .source_token = AUTOPILOT_AIRSPEED_HOLD_VAR,
        .table = airspeed_marker_table,
        .table_rows = count_of(airspeed_marker_table),
        .callback = input_unchanged,
        .image_flags = drawn,
    },
    nullptr, failures[2]);
static constinit ELEMENT_HEADER* reference_marker_list[] = {&reference_marker.header, nullptr};

static constinit ELEMENT_NEEDLE airspeed_pointer = needle_element(
    {
        .bitmap = asi_pointer.id,
        .centre = asi_pointer_centre,
        .pivot = asi_pointer_pivot,
        .source_token = AIRSPEED,
        .table = airspeed_pointer_table,
        .table_rows = count_of(airspeed_pointer_table),
        .callback = input_unchanged,
        .image_flags = drawn_luminous,
    },
    reference_marker_list, failures[1]);
static constinit ELEMENT_HEADER* airspeed_pointer_list[] = {&airspeed_pointer.header, nullptr};

static constinit ELEMENT_STATIC_IMAGE face = background_image(asi_face.id, drawn, airspeed_pointer_list, failures[0]);
static constinit ELEMENT_HEADER* root = &face.header;

// The knob's right half steps the reference speed up, its left half down.
static constinit MOUSERECT mouse_rects[] = {
    mouse_parent(),
    mouse_tooltip("Airspeed indicator"),
    mouse_child(asi_knob_up, CURSOR_UPARROW, repeat_while_held, send_on_click<AP_SPD_VAR_INC>),
    mouse_child(asi_knob_down, CURSOR_DOWNARROW, repeat_while_held, send_on_click<AP_SPD_VAR_DEC>),
    mouse_end_parent(),
    mouse_end_list(),
};

constinit GAUGEHDR gauge_header = gauge_header_of("airspeed_indicator", &root, mouse_rects, standard_frame);
const ModuleParts module_parts = {};
