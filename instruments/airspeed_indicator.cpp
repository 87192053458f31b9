// Airspeed indicator: the airspeed pointer and the reference marker show
// their tokens as the host gives them; the knob's halves step the reference
// speed up and down through key events. No state of its own.
#include "frame/gauge.h"
#include "instruments/air_data_tables.h"

static FLOAT64 HOSTCALL input_unchanged(ELEMENT_NEEDLE* needle)
{
    mark_shown(&needle->header);
    return needle->source_var.var_value.n;
}

static FAILURE_RECORD failures[3][1] = {};

static constinit ELEMENT_NEEDLE reference_marker = needle_element(
    {
        .bitmap = 0x1200,
        .centre = airspeed_marker_centre,
        .pivot = {88, 9},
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
        .bitmap = 0x1100,
        .centre = airspeed_pointer_centre,
        .pivot = {35, 22},
        .source_token = AIRSPEED,
        .table = airspeed_pointer_table,
        .table_rows = count_of(airspeed_pointer_table),
        .callback = input_unchanged,
        .image_flags = drawn_luminous,
    },
    reference_marker_list, failures[1]);
static constinit ELEMENT_HEADER* airspeed_pointer_list[] = {&airspeed_pointer.header, nullptr};

static constinit ELEMENT_STATIC_IMAGE face = background_image(0x100, drawn, airspeed_pointer_list, failures[0]);
static constinit ELEMENT_HEADER* root = &face.header;

// The knob's right half steps the reference speed up, its left half down.
static constinit MOUSERECT mouse_rects[] = {
    mouse_parent(),
    mouse_tooltip("Airspeed indicator"),
    mouse_child({236, 243, 25, 46}, CURSOR_UPARROW, repeat_while_held, send_on_click<AP_SPD_VAR_INC>),
    mouse_child({208, 241, 25, 50}, CURSOR_DOWNARROW, repeat_while_held, send_on_click<AP_SPD_VAR_DEC>),
    mouse_end_parent(),
    mouse_end_list(),
};

constinit GAUGEHDR gauge_header = gauge_header_of("airspeed_indicator", &root, mouse_rects, standard_frame);
const ModuleParts module_parts = {};
