// Records and callbacks shared by the warning lamps; included after the
// member's `warning_rule` and `warning_light` row.
#pragma once

#include "airframe/warning_light.h"

// Ignores the lamp's own source token: it returns frame 1 (lit) when the member's warning_rule
// holds and frame 0 otherwise.
static FLOAT64 HOSTCALL warning_lamp(ELEMENT_ICON* lamp)
{
    mark_shown(&lamp->header);
    return warning_rule() ? 1.0 : 0.0;
}

static FAILURE_RECORD failures[2][1] = {};

// lamp_token is only the icon's source; the frame actually shown comes from warning_lamp.
static constinit ELEMENT_ICON lamp = lamp_icon(
    {
        .bitmap = warning_light.lamp_bitmap,
        .position = {0, 0},
        .image_flags = 0x83,
        .source_token = warning_light.lamp_token,
        .callback = warning_lamp,
    },
    nullptr, failures[1]);
static constinit ELEMENT_HEADER* lamp_list[] = {&lamp.header, nullptr};

static constinit ELEMENT_STATIC_IMAGE background =
    background_image(warning_light.background_bitmap, 0x83, lamp_list, failures[0]);
static constinit ELEMENT_HEADER* root = &background.header;

static constinit PlainMouseList mouse_list = plain_mouse_list(warning_light.tooltip);

constinit GAUGEHDR gauge_header = gauge_header_of(warning_light.gauge_name, &root, mouse_list.rects, standard_frame);

// The member's token table is handed to the module here, and the rule reads its rows from that
// table.
const ModuleParts module_parts = {
    .token_table = warning_light.token_table,
    .token_count = warning_light.token_count,
};
