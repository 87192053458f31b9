// The element tree and text callback shared by the readout windows;
// included after the member's `window` row.
#pragma once

#include "autopilot/readout_window.h"

// The value as text, narrowed to single precision first; no scaling, no
// clamp.
static FLOAT64 HOSTCALL show_selected_value(ELEMENT_STRING* text)
{
    FLOAT64 value = narrow(text->source_var[0].var_value.n);
    mark_shown(&text->header);
    format_string(text, window.format, value);
    return 0.0;
}

static FAILURE_RECORD background_failures[] = {
    {.key = 0, .action = 0, .reserved = nullptr},
};
static FAILURE_RECORD text_failures[] = {
    {.key = 0, .action = 0, .reserved = nullptr},
};

static constinit ELEMENT_STRING text = white_text(
    {
        .position = window.text_position,
        .box = window.text_box,
        .token = window.token,
        .font = "Times New Roman",
        .weight = 600,
        .callback = show_selected_value,
    },
    text_failures);
static constinit ELEMENT_HEADER* text_list[] = {&text.header, nullptr};

static constinit ELEMENT_STATIC_IMAGE background =
    background_image(window.bitmap, window.background_flags, text_list, background_failures);
static constinit ELEMENT_HEADER* root = &background.header;
