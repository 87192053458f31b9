// Airframe pictures that show a host token as an icon frame: the icon
// record, the pass-through callback, and the two-picture gauges (a
// background with one two-frame icon at (0,0) that shows its token as it
// stands). A two-picture gauge defines its row `token_picture`, includes
// token_picture_gauge.h for the element tree, then declares its own mouse
// list, click callbacks and header.
#pragma once

#include "frame/gauge.h"

// Hands the element's own source value to the host unchanged.
template <typename Element>
FLOAT64 HOSTCALL pass_through(Element* element)
{
    mark_shown(&element->header);
    return element->source_var.var_value.n;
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
constexpr ELEMENT_ICON icon_element(IconSpec icon, ELEMENT_HEADER** child, FAILURE_RECORD* failures)
{
    return ELEMENT_ICON{
        .header = {
            .element_type = ELEMENT_TYPE_ICON,
            .resource_id = icon.bitmap,
            .position = icon.position,
            .ofs = {0, 0},
            .gauge_header = &gauge_header,
            .next_element = child,
            .failure_systems = failures,
            .image_flags = icon.image_flags,
        },
        .source_var = {.id = icon.source_token},
        .source_var_cb = icon.callback,
        .switch_type = ICON_SWITCH_TYPE_STEP_TO,
        .scale = 0.0,
        .offset = 0,
        .num_icons = icon.frames,
    };
}

struct TokenPicture {
    ID background;
    FLAGS background_flags;
    ID icon;  // frame 0 for token value 0, the next bitmap for 1
    FLAGS icon_flags;
    ID token;
};
