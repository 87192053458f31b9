// The autopilot panel's lamps: icons of two images (the lamp's bitmap and
// the next one) that step straight to the frame their callback returns,
// laid over a background image.
#pragma once

#include "autopilot/set_control_elements.h"  // background_image: the root
#include "frame/gauge.h"

struct LampIcon {
    ID bitmap;
    PIXPOINT position;
    FLAGS image_flags;
    ID source_token;  // 0 for none
    ICON_CALLBACK callback;
};

constexpr ELEMENT_ICON lamp_icon(LampIcon lamp, ELEMENT_HEADER** child, FAILURE_RECORD* failures)
{
    return ELEMENT_ICON{
        .header = {
            .element_type = ELEMENT_TYPE_ICON,
            .resource_id = lamp.bitmap,
            .position = lamp.position,
            .ofs = {0, 0},
            .gauge_header = &gauge_header,
            .next_element = child,
            .failure_systems = failures,
            .image_flags = lamp.image_flags,
        },
        .source_var = {.id = lamp.source_token},
        .source_var_cb = lamp.callback,
        .switch_type = ICON_SWITCH_TYPE_STEP_TO,
        .scale = 0.0,
        .offset = 0,
        .num_icons = 2,
    };
}

// The lamp shows its own source value as the frame: 0 unlit, 1 lit; any
// other value goes to the host unchanged.
inline FLOAT64 HOSTCALL lamp_follows_source(ELEMENT_ICON* lamp)
{
    mark_shown(&lamp->header);
    return lamp->source_var.var_value.n;
}
