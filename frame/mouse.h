// Mouse rectangle list entries, always declared in this order: parent,
// optional tooltip, child areas, end of parent, end of list.
#pragma once

#include "frame/helpers.h"
#include "host/gauges.h"

// The empty argument list every tooltip record points at.
extern const void* const tooltip_no_arguments[1];

constexpr MOUSERECT mouse_parent()
{
    return MOUSERECT{.rect_type = MOUSE_RECT_PARENT, .relative_box = {0, 0, 0, 0}, .cursor = CURSOR_NONE};
}

constexpr MOUSERECT mouse_tooltip(const char* text)
{
    return MOUSERECT{
        .rect_type = MOUSE_RECT_USER,
        .relative_box = {0, 0, 0, 0},
        .cursor = CURSOR_NONE,
        .mouse_function = {.tooltip_text = text},
        .api_data = tooltip_no_arguments,
    };
}

constexpr MOUSERECT mouse_child(PIXBOX box, CURSOR_TYPE cursor, FLAGS32 mouse_flags, MOUSE_FUNCTION callback)
{
    return MOUSERECT{
        .rect_type = MOUSE_RECT_CHILD,
        .relative_box = box,
        .cursor = cursor,
        .help_id = 0,
        .mouse_flags = mouse_flags,
        .event_id = 0,
        .mouse_function = {.callback = callback},
    };
}

constexpr MOUSERECT mouse_end_parent()
{
    return MOUSERECT{.rect_type = MOUSE_RECT_END_PARENT, .relative_box = {0, 0, 0, 0}, .cursor = CURSOR_NONE};
}

constexpr MOUSERECT mouse_end_list()
{
    return MOUSERECT{.rect_type = MOUSE_RECT_EOL, .relative_box = {0, 0, 0, 0}, .cursor = CURSOR_NONE};
}

// Sends one key event whenever it is called, wherever and however the area
// was pressed: an area that repeats while held sends it at every repeat.
template <ID32 key_event>
BOOL32 HOSTCALL send_on_click(PIXPOINT*, FLAGS32)
{
    send_key_event(key_event);
    return 0;  // FALSE
}

// Areas that repeat while the left button is held.
inline constexpr FLAGS32 repeat_while_held = MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT;

// The mouse list of a gauge without click areas: its box, with a tooltip
// where it has one. Without one the list ends after three records.
struct PlainMouseList {
    MOUSERECT rects[4];
};

constexpr PlainMouseList plain_mouse_list(const char* tooltip = nullptr)
{
    if (!tooltip)
        return {{mouse_parent(), mouse_end_parent(), mouse_end_list(), mouse_end_list()}};
    return {{mouse_parent(), mouse_tooltip(tooltip), mouse_end_parent(), mouse_end_list()}};
}
