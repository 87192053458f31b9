// Element records the air-data gauges build their trees from.
#pragma once

#include "frame/gauge.h"

// A knob whose halves step a setting up and down while held.
inline constexpr FLAGS32 knob_repeat = MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT;

// A click that sends one key event, wherever and however it was pressed.
template <ID32 key_event>
BOOL32 HOSTCALL send_on_click(PIXPOINT*, FLAGS32)
{
    send_key_event(key_event);
    return FALSE;
}
