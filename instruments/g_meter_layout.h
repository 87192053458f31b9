// Layout of the g-meter, for the module and its artwork: the face, the
// column and its window (the id after the column's), where the window sits
// on the face, and the element's y range the column travels across.
#pragma once

#include "host/bitmap_layout.h"

inline constexpr BitmapLayout g_meter_face = {.id = 0x100, .width = 85, .height = 196};
inline constexpr BitmapLayout g_meter_column = {.id = 0x1200, .width = 10, .height = 293};
inline constexpr BitmapLayout g_meter_window = {.id = g_meter_column.id + 1, .width = 10, .height = 170};

inline constexpr PIXPOINT g_meter_window_position = {15, 9};

// -500 shows as -3 g, 2000 as +7 g.
inline constexpr FLOAT64 g_meter_lowest_value = -500;
inline constexpr FLOAT64 g_meter_highest_value = 2000;
