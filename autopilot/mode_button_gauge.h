// Records and callbacks shared by the mode buttons; included after the
// member's `mode_button` row.
#pragma once

#include "autopilot/mode_button.h"

// With no token table, the lamp shows its own source value as the frame. With one, only record 0
// is read: exactly 0 is unlit, and any other value is lit.
static FLOAT64 HOSTCALL mode_lamp(ELEMENT_ICON* lamp)
{
    if (mode_button.token_count == 0)
        return lamp_follows_source(lamp);
    mark_shown(&lamp->header);
    return mode_button.token_table[0].var_value.n == 0.0 ? 0.0 : 1.0;  // NaN lights
}

// Row 0 serves the background and row 1 the lamp, each as one zeroed record.
static FAILURE_RECORD failures[2][1] = {};

static constinit ELEMENT_ICON lamp = lamp_icon(
    {
        .bitmap = mode_button.lamp_bitmap,
        .position = {0, 0},
        .image_flags = mode_button.lamp_flags,
        .source_token = mode_button.lamp_token,
        .callback = mode_lamp,
    },
    nullptr, failures[1]);
static constinit ELEMENT_HEADER* lamp_list[] = {&lamp.header, nullptr};

static constinit ELEMENT_STATIC_IMAGE background =
    background_image(0x100, mode_button.background_flags, lamp_list, failures[0]);
static constinit ELEMENT_HEADER* root = &background.header;

// A single left click in the row's click box sends its key event once, with no repeat flag, unlike
// the selectors.
static constinit MOUSERECT mouse_rects[] = {
    mouse_parent(),
    mouse_tooltip(mode_button.tooltip),
    mouse_child(mode_button.click_box, CURSOR_HAND, MOUSE_LEFTSINGLE, send_on_click<mode_button.key_event>),
    mouse_end_parent(),
    mouse_end_list(),
};

constinit GAUGEHDR gauge_header = gauge_header_of(mode_button.gauge_name, &root, mouse_rects, standard_frame);

// Passes the row's table on as the module's tokens; mode_lamp reads its first record.
const ModuleParts module_parts = {
    .token_table = mode_button.token_table,
    .token_count = mode_button.token_count,
};
