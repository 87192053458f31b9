// Layout of the marker lights, for the module and its artwork: the plate
// with the lamps unlit, and the lamps' three pictures laid over all of it,
// ids one apart: none lit, O lit, M lit.
#pragma once

#include "host/bitmap_layout.h"

inline constexpr BitmapLayout marker_plate = {.id = 0x1200, .width = 104, .height = 250};
inline constexpr BitmapLayout marker_pictures = {.id = 0x1400, .width = 104, .height = 250};
inline constexpr SINT32 marker_picture_count = 3;
