// Click callbacks and mouse areas of an arrow pair; included after the
// member's `arrows` pair.
#pragma once

#include "autopilot/arrow_areas.h"

constexpr MOUSERECT up_arrow_area()
{
    return mouse_child(arrows.up.box, CURSOR_UPARROW, arrows.mouse_flags, send_on_click<arrows.up.key_event>);
}

constexpr MOUSERECT down_arrow_area()
{
    return mouse_child(arrows.down.box, CURSOR_DOWNARROW, arrows.mouse_flags, send_on_click<arrows.down.key_event>);
}
