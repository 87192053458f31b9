// Layout of the readout windows, for the modules and their artwork: each
// window's background bitmap. The heading, altitude and vertical speed
// windows show one shared picture, each under its own id.
#pragma once

#include "host/bitmap_layout.h"

constexpr BitmapLayout set_window_picture(ID id)
{
    return {.id = id, .width = 41, .height = 12};
}

inline constexpr BitmapLayout heading_window_background = set_window_picture(0x100);
inline constexpr BitmapLayout altitude_window_background = set_window_picture(0x1200);
inline constexpr BitmapLayout vertical_speed_window_background = set_window_picture(0x100);
inline constexpr BitmapLayout speed_window_background = {.id = 0x1100, .width = 73, .height = 21};
inline constexpr BitmapLayout course_window_background = {.id = 0x100, .width = 40, .height = 18};
