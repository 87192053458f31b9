// What the two callout gauges share: an all-black background image that
// carries the one element running the callout logic, and a mouse list with
// no areas. Included after the module's `logic_list`.
#pragma once

#include "frame/gauge.h"

static FAILURE_RECORD background_failures[] = {
    {.key = 0, .action = 0, .reserved = nullptr},
};

static constinit ELEMENT_STATIC_IMAGE background = {
    .header = {
        .element_type = ELEMENT_TYPE_STATIC_IMAGE,
        .resource_id = 0x100,
        .position = {0, 0},
        .ofs = {0, 0},
        .gauge_header = &gauge_header,
        .next_element = logic_list,
        .failure_systems = background_failures,
        .image_flags = 0x83,
    },
};

static constinit ELEMENT_HEADER* root = &background.header;

static constinit MOUSERECT mouse_rects[] = {
    mouse_parent(),
    mouse_end_parent(),
    mouse_end_list(),
};
