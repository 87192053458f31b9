// Lamps: icons of two images (the lamp's bitmap and the next one) that step
// straight to the frame their callback returns, laid over a background
// image.
#pragma once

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
    return icon_element({.bitmap = lamp.bitmap, .position = lamp.position, .image_flags = lamp.image_flags,
                         .source_token = lamp.source_token, .frames = 2, .callback = lamp.callback},
                        child, failures);
}

// The lamp shows its own source value as the frame: 0 unlit, 1 lit; any
// other value goes to the host unchanged.
inline FLOAT64 HOSTCALL lamp_follows_source(ELEMENT_ICON* lamp)
{
    return pass_through(lamp);
}
