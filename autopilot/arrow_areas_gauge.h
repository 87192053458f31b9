// Click callbacks and mouse areas of an arrow pair; included after the
// member's `arrows` pair.
#pragma once

#include "autopilot/arrow_areas.h"

// Ignore where and how they were pressed: one key event per call, so a
// repeating area sends it again for every repeat.
static BOOL32 HOSTCALL up_click(PIXPOINT*, FLAGS32)
{
    send_key_event(arrows.up.key_event);
    return FALSE;
}

static BOOL32 HOSTCALL down_click(PIXPOINT*, FLAGS32)
{
    send_key_event(arrows.down.key_event);
    return FALSE;
}

constexpr MOUSERECT up_arrow_area()
{
    return mouse_child(arrows.up.box, CURSOR_UPARROW, arrows.mouse_flags, up_click);
}

constexpr MOUSERECT down_arrow_area()
{
    return mouse_child(arrows.down.box, CURSOR_DOWNARROW, arrows.mouse_flags, down_click);
}
