// Needle records and the limit every dial callback of the engines and fuel
// gauges applies.
#pragma once

#include "engines/engine_dial.h"
#include "frame/gauge.h"

// A table row: the face mark's point and value, the angle left for the
// host to take from the point.
constexpr NONLINEARITY table_row(DialMark mark)
{
    return NONLINEARITY{.pt = mark.point, .value = mark.value, .degrees = 0};
}

// The dial's needle: its two-row table, no rate limit, one child or none.
constexpr ELEMENT_NEEDLE dial_needle(const NeedleDial& dial, ID token, NEEDLE_CALLBACK callback, FLAGS image_flags,
                                     NONLINEARITY* table, ELEMENT_HEADER** child, FAILURE_RECORD* failures)
{
    return ELEMENT_NEEDLE{
        .header = {
            .element_type = ELEMENT_TYPE_NEEDLE,
            .resource_id = dial.bitmap,
            .position = dial.centre,
            .ofs = dial.pivot,
            .gauge_header = &gauge_header,
            .next_element = child,
            .failure_systems = failures,
            .image_flags = image_flags,
        },
        .source_var = {.id = token},
        .source_var_cb = callback,
        .nonlinearity_table = table,
        .nonlinearity_table_size = 2,
        .max_degrees_per_tick = 0,
    };
}

// The needle's source value, upper bound tested first; the needle stays
// shown.
inline FLOAT64 needle_within(ELEMENT_NEEDLE* needle, FLOAT64 lower, FLOAT64 upper)
{
    mark_shown(&needle->header);
    return limit(needle->source_var.var_value.n, lower, upper);
}
