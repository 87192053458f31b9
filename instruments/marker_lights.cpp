// Marker lights: the I, M and O lamps, lit as one picture chosen by the
// marker beacon state (0 none, 1 O, 2 M; there is no picture with I lit).
#include "frame/gauge.h"
#include "instruments/marker_lights_layout.h"

// Other values go to the host as they are.
static FLOAT64 HOSTCALL marker_lamps(ELEMENT_ICON* lamps)
{
    mark_shown(&lamps->header);
    return lamps->source_var.var_value.n;
}

static FAILURE_RECORD failures[2][1] = {};

static constinit ELEMENT_ICON lamps = {
    .header = {
        .element_type = ELEMENT_TYPE_ICON,
        .resource_id = marker_pictures.id,
        .position = {0, 0},
        .ofs = {0, 0},
        .gauge_header = &gauge_header,
        .next_element = nullptr,
        .failure_systems = failures[1],
        .image_flags = drawn,
    },
    .source_var = {.id = MARKER_BEACON_STATE},
    .source_var_cb = marker_lamps,
    .switch_type = ICON_SWITCH_TYPE_STEP_TO,
    .scale = 0.0,
    .offset = 0,
    .num_icons = marker_picture_count,
};
static constinit ELEMENT_HEADER* lamps_list[] = {&lamps.header, nullptr};

static constinit ELEMENT_STATIC_IMAGE base = background_image(marker_plate.id, drawn, lamps_list, failures[0]);
static constinit ELEMENT_HEADER* root = &base.header;

// No tooltip.
static constinit PlainMouseList mouse_list = plain_mouse_list();

constinit GAUGEHDR gauge_header = gauge_header_of("marker_lights", &root, mouse_list.rects, standard_frame);
const ModuleParts module_parts = {};
