// Battery switch under its red guard: the guard stands lifted over the
// toggle for token 364 at 0 and lies closed for 1. A click sends the
// battery key event and then clicks through the sound library (silent
// without it), on every press whatever the switch shows.
#include "airframe/token_picture.h"

static constexpr TokenPicture token_picture = {
    .background = battery_switch_bitmaps.background.id,  // the same picture as the icon's frame 0
    .background_flags = drawn,
    .icon = battery_switch_bitmaps.icon.id,
    .icon_flags = drawn,
    .token = MASTER_BATTERY,
};

#include "airframe/token_picture_gauge.inc"

static BOOL32 HOSTCALL battery_click(PIXPOINT*, FLAGS32)
{
    send_key_event(TOGGLE_MASTER_BATTERY);
    play_library_sound("sound\\switch.wav");
    return FALSE;
}

static constinit MOUSERECT mouse_rects[] = {
    mouse_parent(),
    mouse_tooltip("Battery Switch"),
    mouse_child({2, 2, 54, 67}, CURSOR_HAND, MOUSE_LEFTSINGLE, battery_click),
    mouse_end_parent(),
    mouse_end_list(),
};

constinit GAUGEHDR gauge_header = gauge_header_of("battery_switch", &root, mouse_rects, standard_frame);
const ModuleParts module_parts = {};
