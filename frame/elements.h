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
