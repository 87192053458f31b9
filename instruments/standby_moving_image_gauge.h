// Records shared by the standby moving-image gauges; included after the
// member's `moving_gauge` row.
#pragma once

#include "instruments/standby_moving_image.h"

// The zero-initialised failure records: row 0 goes to the background and row 1 to the moving
// image, one record each.
static FAILURE_RECORD failures[2][1] = {};

// Every field is read from the member's `moving_gauge` row, so that row must be a constant
// expression defined before this include, or constinit initialisation fails. A token of 0 leaves
// the axis to its callback alone.
static constinit ELEMENT_MOVING_IMAGE moving_image = {
    .header = {
        .element_type = ELEMENT_TYPE_MOVING_IMAGE,
        .resource_id = moving_gauge.moving_bitmap,
        .position = moving_gauge.moving_position,
        .ofs = {0, 0},
        .gauge_header = &gauge_header,
        .next_element = nullptr,
        .failure_systems = failures[1],
        .image_flags = 0x83,
    },
    .source_var_x = {.id = moving_gauge.x.token},
    .source_var_x_cb = moving_gauge.x.callback,
    .min_x = moving_gauge.x.minimum,
    .max_x = moving_gauge.x.maximum,
    .source_var_y = {.id = moving_gauge.y.token},
    .source_var_y_cb = moving_gauge.y.callback,
    .min_y = moving_gauge.y.minimum,
    .max_y = moving_gauge.y.maximum,
};
// The background's child list; the nullptr ends it.
static constinit ELEMENT_HEADER* moving_image_list[] = {&moving_image.header, nullptr};

static constinit ELEMENT_STATIC_IMAGE background =
    background_image(moving_gauge.background_bitmap, 0x83, moving_image_list, failures[0]);
static constinit ELEMENT_HEADER* root = &background.header;

static constinit PlainMouseList mouse_list = plain_mouse_list(moving_gauge.tooltip);

// The mouse list holds only the tooltip, and module_parts stays empty because these gauges publish
// no tokens, variables or update routine.
constinit GAUGEHDR gauge_header = gauge_header_of(moving_gauge.gauge_name, &root, mouse_list.rects, standard_frame);
const ModuleParts module_parts = {};
