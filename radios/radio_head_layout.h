// Layout of the NAV and COM control heads, for the modules and their
// artwork: each member's faceplate (one size for all) and the frequency
// text, whose window the faceplate draws around it.
#pragma once

#include "host/bitmap_layout.h"

constexpr BitmapLayout radio_faceplate(ID id)
{
    return {.id = id, .width = 195, .height = 171};
}

inline constexpr BitmapLayout nav1_faceplate = radio_faceplate(0x1100);
inline constexpr BitmapLayout nav2_faceplate = radio_faceplate(0x1200);
inline constexpr BitmapLayout com1_faceplate = radio_faceplate(0x1200);

inline constexpr PIXPOINT radio_frequency_position = {77, 44};
inline constexpr PIXPOINT radio_frequency_box = {120, 24};
