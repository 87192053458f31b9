// Element records every gauge builds its tree from.
#pragma once

#include "frame/helpers.h"
#include "frame/module.h"

// The root of every tree: the gauge's background bitmap at (0,0), with its
// one child list (or none) and its own failure list.
constexpr ELEMENT_STATIC_IMAGE background_image(ID bitmap, FLAGS image_flags, ELEMENT_HEADER** child,
                                                FAILURE_RECORD* failures)
{
    return ELEMENT_STATIC_IMAGE{
        .header = {
            .element_type = ELEMENT_TYPE_STATIC_IMAGE,
            .resource_id = bitmap,
            .position = {0, 0},
            .ofs = {0, 0},
            .gauge_header = &gauge_header,
            .next_element = child,
            .failure_systems = failures,
            .image_flags = image_flags,
        },
    };
}

// Axis callbacks that show their element and hand the host their own
// source value unchanged, for any element with x and y axes.
template <typename Element>
FLOAT64 HOSTCALL shown_x_value(Element* element)
{
    mark_shown(&element->header);
    return element->source_var_x.var_value.n;
}

template <typename Element>
FLOAT64 HOSTCALL shown_y_value(Element* element)
{
    mark_shown(&element->header);
    return element->source_var_y.var_value.n;
}

// The header every element kind starts with; `ofs` matters only to needles
// and sprites.
constexpr ELEMENT_HEADER element_header(ENUM kind, ID bitmap, PIXPOINT position, PIXPOINT ofs, FLAGS image_flags,
                                        ELEMENT_HEADER** next, FAILURE_RECORD* failures)
{
    return ELEMENT_HEADER{
        .element_type = kind,
        .resource_id = bitmap,
        .position = position,
        .ofs = ofs,
        .gauge_header = &gauge_header,
        .next_element = next,
        .failure_systems = failures,
        .image_flags = image_flags,
    };
}

// How a string element's text looks.
struct TextLook {
    COLORREF32 colour;
    const char* font;
    SINT32 weight;
};

// A string element as the panel declares them: image flags 0x83, no
// bitmap, only the first source variable carries a token, black background
// and highlight, character set 1, then the words 0 and 0x4240.
constexpr ELEMENT_STRING text_element(PIXPOINT position, PIXPOINT box, ID token, STRING_CALLBACK callback,
                                      TextLook look, ELEMENT_HEADER** next, FAILURE_RECORD* failures)
{
    ELEMENT_STRING e = {
        .header = element_header(ELEMENT_TYPE_STRING, -1, position, {0, 0}, 0x83, next, failures),
        .source_var = {{.id = token}, {.id = 0}, {.id = 0}},
        .source_var_cb = {callback, nullptr, nullptr},
        .img_size = box,
        .fg_color = look.colour,
        .bg_color = 0x00000000,
        .hilite_color = 0x00000000,
        .font_name = {},
        .font_weight = look.weight,
        .font_charset = DEFAULT_CHARSET,
        .draw_text_flags = 0,
        .max_string_length = 0x4240,
    };
    for (int i = 0; look.font[i] && i < (int)sizeof e.font_name - 1; ++i)
        e.font_name[i] = look.font[i];
    return e;
}

// Hands the host the element's own source value unchanged; the element
// stays shown. For any element with one source variable.
template <typename Element>
FLOAT64 HOSTCALL pass_through(Element* element)
{
    mark_shown(&element->header);
    return element->source_var.var_value.n;
}

struct NeedleRow {
    ID bitmap;
    PIXPOINT centre;  // the gauge point it turns about
    PIXPOINT pivot;   // that point in the needle's own image
    ID source_token;
    NONLINEARITY* table;
    UINT32 table_rows;
    NEEDLE_CALLBACK callback;
    FLAGS image_flags;
};

// A needle turned by its table with no rate limit: it stands where its
// value says at every update.
constexpr ELEMENT_NEEDLE needle_element(NeedleRow row, ELEMENT_HEADER** next, FAILURE_RECORD* failures)
{
    return ELEMENT_NEEDLE{
        .header = element_header(ELEMENT_TYPE_NEEDLE, row.bitmap, row.centre, row.pivot, row.image_flags, next,
                                 failures),
        .source_var = {.id = row.source_token},
        .source_var_cb = row.callback,
        .nonlinearity_table = row.table,
        .nonlinearity_table_size = row.table_rows,
        .max_degrees_per_tick = 0,
    };
}

struct IconSpec {
    ID bitmap;  // frame 0; frame n is bitmap + n
    PIXPOINT position;
    FLAGS image_flags;
    ID source_token;  // 0 for none
    SINT32 frames;
    ICON_CALLBACK callback;
};

// An icon that steps straight to the frame its callback returns.
constexpr ELEMENT_ICON icon_element(IconSpec icon, ELEMENT_HEADER** next, FAILURE_RECORD* failures)
{
    return ELEMENT_ICON{
        .header = element_header(ELEMENT_TYPE_ICON, icon.bitmap, icon.position, {0, 0}, icon.image_flags, next,
                                 failures),
        .source_var = {.id = icon.source_token},
        .source_var_cb = icon.callback,
        .switch_type = ICON_SWITCH_TYPE_STEP_TO,
        .scale = 0.0,
        .offset = 0,
        .num_icons = icon.frames,
    };
}

struct VerticalSlider {
    ID bitmap;
    PIXPOINT position;
    FLAGS image_flags;
    ID y_token;  // 0 for none
    FLOAT64 y_scale;
    SLIDER_CALLBACK y_callback;
};

// A slider that moves only up and down: no x token, x scale 0.
constexpr ELEMENT_SLIDER vertical_slider(VerticalSlider slider, ELEMENT_HEADER** next, FAILURE_RECORD* failures)
{
    return ELEMENT_SLIDER{
        .header = element_header(ELEMENT_TYPE_SLIDER, slider.bitmap, slider.position, {0, 0}, slider.image_flags,
                                 next, failures),
        .source_var_x = {.id = 0},
        .source_var_x_cb = shown_x_value<ELEMENT_SLIDER>,
        .scale_x = 0,
        .source_var_y = {.id = slider.y_token},
        .source_var_y_cb = slider.y_callback,
        .scale_y = slider.y_scale,
    };
}
