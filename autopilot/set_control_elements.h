// The text line the autopilot windows and selectors show: white on black.
#pragma once

#include "frame/gauge.h"

struct TextLine {
    PIXPOINT position;
    PIXPOINT box;
    ID token;  // first source variable; the other two carry none
    const char* font;
    SINT32 weight;
    STRING_CALLBACK callback;
};

// White on black, image flags 0x83, the last element of its tree.
constexpr ELEMENT_STRING white_text(TextLine line, FAILURE_RECORD* failures)
{
    ELEMENT_STRING text = {
        .header = {
            .element_type = ELEMENT_TYPE_STRING,
            .resource_id = -1,
            .position = line.position,
            .ofs = {0, 0},
            .gauge_header = &gauge_header,
            .next_element = nullptr,
            .failure_systems = failures,
            .image_flags = 0x83,
        },
        .source_var = {{.id = line.token}, {.id = 0}, {.id = 0}},
        .source_var_cb = {line.callback, nullptr, nullptr},
        .img_size = line.box,
        .fg_color = 0x00FFFFFF,
        .bg_color = 0x00000000,
        .hilite_color = 0x00000000,
        .font_name = {},
        .font_weight = line.weight,
        .font_charset = DEFAULT_CHARSET,
        .draw_text_flags = 0,
        .max_string_length = 0x4240,
    };
    for (int i = 0; i < 31 && line.font[i]; ++i)
        text.font_name[i] = line.font[i];
    return text;
}
