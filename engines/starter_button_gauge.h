// Records and callbacks shared by the starter buttons; included after the
// member's `starter_button` row.
#pragma once

#include "engines/starter_button.h"

// One failure record for the mounting (row 0) and one for the lamp (row 1).
static FAILURE_RECORD failures[2][1] = {};

// Same id as the layout's icon: unlit at this id, lit at the next, chosen by the member's token.
static constinit ELEMENT_ICON lamp = lamp_icon(
    {
        .bitmap = 0x1300,
        .position = {0, 0},
        .image_flags = 0x4083,
        .source_token = starter_button.lamp_token,
        .callback = lamp_follows_source,
    },
    nullptr, failures[1]);
static constinit ELEMENT_HEADER* lamp_list[] = {&lamp.header, nullptr};

static constinit ELEMENT_STATIC_IMAGE mounting = background_image(0x1200, 0x83, lamp_list, failures[0]);
// The mounting is drawn first, with the lamp over it.
static constinit ELEMENT_HEADER* root = &mounting.header;

// The area's box matches starter_click_area, which the artwork centres the button on.
static constinit MOUSERECT mouse_rects[] = {
    mouse_parent(),
    mouse_tooltip(starter_button.tooltip),
    mouse_child({3, 1, 75, 76}, CURSOR_HAND, repeat_while_held, send_on_click<starter_button.key_event>),
    mouse_end_parent(),
    mouse_end_list(),
};

constinit GAUGEHDR gauge_header = gauge_header_of(starter_button.gauge_name, &root, mouse_rects, standard_frame);

// No tokens or named variables to register.
const ModuleParts module_parts = {};
