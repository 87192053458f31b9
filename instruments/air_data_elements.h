// Element records the air-data gauges build their trees from.
#pragma once

#include "frame/gauge.h"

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

// No rate limit: the needle stands where its value says at every update.
constexpr ELEMENT_NEEDLE needle_element(NeedleRow row, ELEMENT_HEADER** next, FAILURE_RECORD* failures)
{
    return ELEMENT_NEEDLE{
        .header = {
            .element_type = ELEMENT_TYPE_NEEDLE,
            .resource_id = row.bitmap,
            .position = row.centre,
            .ofs = row.pivot,
            .gauge_header = &gauge_header,
            .next_element = next,
            .failure_systems = failures,
            .image_flags = row.image_flags,
        },
        .source_var = {.id = row.source_token},
        .source_var_cb = row.callback,
        .nonlinearity_table = row.table,
        .nonlinearity_table_size = row.table_rows,
        .max_degrees_per_tick = 0,
    };
}

// A knob whose halves step a setting up and down while held.
inline constexpr FLAGS32 knob_repeat = MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT;

// A click that sends one key event, wherever and however it was pressed.
template <ID32 key_event>
BOOL32 HOSTCALL send_on_click(PIXPOINT*, FLAGS32)
{
    send_key_event(key_event);
    return FALSE;
}
