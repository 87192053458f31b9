// Trim panel: markers in the RUDDER, STAB and AILERONS windows of the face.
// Only the STAB marker moves, up the window for a positive elevator trim
// (token 783); the other markers and every x axis carry no token and scale
// 0, so they stay where they are declared. Display only: no click area.
#include "airframe/trim_panel_layout.h"
#include "frame/gauge.h"

// With the axis scale, about −18.57 pixels per unit.
static FLOAT64 HOSTCALL stab_scaling(ELEMENT_SLIDER* marker)
{
    mark_shown(&marker->header);
    return marker->source_var_y.var_value.n * stab_trim_factor;
}

// The tree in drawing order is face, RUDDER, STAB and AILERONS markers;
// each is declared after its child.
static FAILURE_RECORD failures[4][1] = {};

static constinit ELEMENT_SLIDER ailerons_marker = vertical_slider(
    {.bitmap = ailerons_marker_bar.id, .position = ailerons_marker_position, .image_flags = drawn_luminous,
     .y_token = 0, .y_scale = 0, .y_callback = shown_y_value<ELEMENT_SLIDER>},
    nullptr, failures[3]);
static constinit ELEMENT_HEADER* ailerons_marker_list[] = {&ailerons_marker.header, nullptr};

static constinit ELEMENT_SLIDER stab_marker = vertical_slider(
    {.bitmap = stab_marker_bar.id, .position = stab_marker_position, .image_flags = drawn_luminous,
     .y_token = ELEVATOR_TRIM, .y_scale = stab_axis_scale, .y_callback = stab_scaling},
    ailerons_marker_list, failures[2]);
static constinit ELEMENT_HEADER* stab_marker_list[] = {&stab_marker.header, nullptr};

static constinit ELEMENT_SLIDER rudder_marker = vertical_slider(
    {.bitmap = rudder_marker_bar.id, .position = rudder_marker_position, .image_flags = drawn_luminous,
     .y_token = 0, .y_scale = 0, .y_callback = shown_y_value<ELEMENT_SLIDER>},
    stab_marker_list, failures[1]);
static constinit ELEMENT_HEADER* rudder_marker_list[] = {&rudder_marker.header, nullptr};

static constinit ELEMENT_STATIC_IMAGE face =
    background_image(trim_panel_face.id, drawn_luminous, rudder_marker_list, failures[0]);
static constinit ELEMENT_HEADER* root = &face.header;

static constinit PlainMouseList mouse_list = plain_mouse_list("Trims position indicator");

constinit GAUGEHDR gauge_header = gauge_header_of("trim_panel", &root, mouse_list.rects, standard_frame);
const ModuleParts module_parts = {};
