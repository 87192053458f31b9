// Layout of the trim panel, for the module and its artwork: the face, the
// three markers and where each is declared on it, and the STAB marker's
// travel: the trim times the callback's factor times the axis scale.
#pragma once

#include "host/bitmap_layout.h"

inline constexpr BitmapLayout trim_panel_face = {.id = 0x100, .width = 400, .height = 82};
inline constexpr BitmapLayout rudder_marker_bar = {.id = 0x1100, .width = 6, .height = 20};
inline constexpr BitmapLayout stab_marker_bar = {.id = 0x1200, .width = 26, .height = 7};
inline constexpr BitmapLayout ailerons_marker_bar = {.id = 0x1300, .width = 61, .height = 7};

inline constexpr PIXPOINT rudder_marker_position = {147, 32};
inline constexpr PIXPOINT stab_marker_position = {199, 39};
inline constexpr PIXPOINT ailerons_marker_position = {271, 38};

inline constexpr FLOAT64 stab_trim_factor = 50;
inline constexpr FLOAT64 stab_axis_scale = -0.371428571428571;  // up for a positive trim
