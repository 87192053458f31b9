// Layout of the call buttons, for the modules and their artwork: each
// button's one bitmap and its size.
#pragma once

#include "host/bitmap_layout.h"

inline constexpr BitmapLayout radar_call_button_face = {.id = 0x1200, .width = 40, .height = 40};
inline constexpr BitmapLayout pushback_call_button_face = {.id = 0x100, .width = 19, .height = 19};
inline constexpr BitmapLayout panel_call_button_face = {.id = 0x100, .width = 24, .height = 24};
