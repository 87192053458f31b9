// Layout of the attitude director, for the module and its artwork: the
// bitmaps and their sizes (the ball's mask is the id after the ball's), where
// the ball's centre, the pointers, symbols and command bars rest on the face,
// where the bank pointer turns on the face and its pivot in its image, the
// ball's and the pointers' pixels per token unit, and the bank pointer's
// table, on whose points the face's bank marks are drawn.
#pragma once

#include "host/bitmap_layout.h"
#include "host/records.h"

inline constexpr BitmapLayout adi_face = {.id = 0x2200, .width = 302, .height = 271};
inline constexpr BitmapLayout adi_ball = {.id = 0x100, .width = 302, .height = 271};
inline constexpr BitmapLayout adi_runway = {.id = 0x1200, .width = 50, .height = 10};
inline constexpr BitmapLayout adi_bank_pointer = {.id = 0x1400, .width = 93, .height = 14};
inline constexpr BitmapLayout adi_glideslope_pointer = {.id = 0x1500, .width = 19, .height = 19};
inline constexpr BitmapLayout adi_localizer_pointer = {.id = 0x1600, .width = 7, .height = 21};
inline constexpr BitmapLayout adi_roll_command_bar = {.id = 0x1700, .width = 12, .height = 170};
inline constexpr BitmapLayout adi_pitch_command_bar = {.id = 0x1800, .width = 170, .height = 12};
inline constexpr BitmapLayout adi_speed_pointer = {.id = 0x1900, .width = 27, .height = 27};
inline constexpr BitmapLayout adi_aircraft_symbol = {.id = 0x2000, .width = 140, .height = 33};

inline constexpr PIXPOINT adi_ball_centre = {150, 128};
inline constexpr PIXPOINT adi_speed_pointer_position = {40, 120};
inline constexpr PIXPOINT adi_glideslope_pointer_position = {258, 123};
inline constexpr PIXPOINT adi_localizer_pointer_position = {152, 217};
inline constexpr PIXPOINT adi_runway_position = {129, 132};
inline constexpr PIXPOINT adi_aircraft_symbol_position = {93, 127};
inline constexpr PIXPOINT adi_roll_command_bar_position = {147, 77};
inline constexpr PIXPOINT adi_pitch_command_bar_position = {40, 128};
inline constexpr PIXPOINT adi_bank_pointer_centre = {149, 141};
inline constexpr PIXPOINT adi_bank_pointer_pivot = {-20, 7};  // left of the image

inline constexpr FLOAT64 adi_pitch_scale = 3.3375;  // per degree
inline constexpr FLOAT64 adi_speed_scale = 2.5;  // down for slow
inline constexpr FLOAT64 adi_speed_travel = 20;  // knots either side
inline constexpr FLOAT64 adi_glideslope_scale = 0.285714285714286;
inline constexpr FLOAT64 adi_localizer_scale = 0.366141732283465;

// Bank degrees; stored in this order, not sorted by value.
inline constinit NONLINEARITY bank_scale[] = {
    {.pt = {150, 42}, .value = 0, .degrees = 0},
    {.pt = {209, 58}, .value = 30, .degrees = 0},
    {.pt = {230, 76}, .value = 45, .degrees = 0},
    {.pt = {247, 101}, .value = 60, .degrees = 0},
    {.pt = {90, 56}, .value = -30, .degrees = 0},
    {.pt = {70, 72}, .value = -45, .degrees = 0},
    {.pt = {54, 100}, .value = -60, .degrees = 0},
};
