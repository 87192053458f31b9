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
    return needle_element({.bitmap = dial.bitmap.id, .centre = dial.centre, .pivot = dial.pivot, .source_token = token,
                           .table = table, .table_rows = 2, .callback = callback, .image_flags = image_flags},
                          child, failures);
}

// The needle's source value, upper bound tested first; the needle stays
// shown.
inline FLOAT64 needle_within(ELEMENT_NEEDLE* needle, FLOAT64 lower, FLOAT64 upper)
{
    mark_shown(&needle->header);
    return limit(needle->source_var.var_value.n, lower, upper);
}
