// Gear lever: the lever stands up for token 331 at 0 and down for 1. A
// click on the upper part asks the host for gear up, on the lower part for
// gear down, whatever the lever shows; the band between them does nothing.
// The picture moves only when the host answers.
#include "airframe/token_picture.h"

static constexpr TokenPicture token_picture = {
    .background = gear_lever_bitmaps.background.id,  // all black
    .background_flags = drawn_luminous,
    .icon = gear_lever_bitmaps.icon.id,
    .icon_flags = drawn_luminous,
    .token = GEAR_HANDLE_POS,
};

#include "airframe/token_picture_gauge.inc"

static constinit MOUSERECT mouse_rects[] = {
    mouse_parent(),
    mouse_tooltip("Gear Lever"),
    mouse_child({2, 1, 28, 56}, CURSOR_UPARROW, MOUSE_LEFTSINGLE, send_on_click<GEAR_UP>),
    mouse_child({1, 84, 30, 60}, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE, send_on_click<GEAR_DOWN>),
    mouse_end_parent(),
    mouse_end_list(),
};

constinit GAUGEHDR gauge_header = gauge_header_of("gear_lever", &root, mouse_rects, standard_frame);
const ModuleParts module_parts = {};
