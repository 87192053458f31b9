// Element records every gauge builds its tree from.
#pragma once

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
