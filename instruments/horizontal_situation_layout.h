// Layout of the horizontal situation indicator, for the module and its
// artwork: the bitmaps and their sizes (a mask is the id after its
// bitmap's, the size of the face), the centre the card, course arrow and
// deviation bar turn about, the needles' pivots in their images, the
// pointers' pixels per token unit, and where the windows' text starts.
#pragma once

#include "host/bitmap_layout.h"

inline constexpr BitmapLayout hsi_face = {.id = 0x2000, .width = 294, .height = 314};
inline constexpr BitmapLayout hsi_card = {.id = 0x2100, .width = 214, .height = 215};
inline constexpr BitmapLayout hsi_heading_marker = {.id = 0x1400, .width = 116, .height = 22};
inline constexpr BitmapLayout hsi_course_arrow = {.id = 0x1200, .width = 156, .height = 156};
inline constexpr BitmapLayout hsi_bearing_pointer = {.id = 0x1900, .width = 177, .height = 11};
inline constexpr BitmapLayout hsi_deviation_bar = {.id = 0x1600, .width = 156, .height = 156};
inline constexpr BitmapLayout hsi_glideslope_pointer = {.id = 0x1700, .width = 13, .height = 11};

inline constexpr PIXPOINT hsi_dial_centre = {150, 138};
inline constexpr PIXPOINT hsi_glideslope_position = {270, 131};  // the pointer's corner at 0
inline constexpr PIXPOINT hsi_heading_marker_pivot = {0, 12};
inline constexpr PIXPOINT hsi_bearing_pointer_pivot = {82, 7};

inline constexpr FLOAT64 hsi_needle_full_scale = 127;  // token value of a full deflection
inline constexpr FLOAT64 hsi_glideslope_scale = 0.3;
inline constexpr FLOAT64 hsi_deviation_scale = 0.311023622047244;

inline constexpr PIXPOINT hsi_dme1_text = {27, 32};
inline constexpr PIXPOINT hsi_dme2_text = {244, 32};
inline constexpr PIXPOINT hsi_heading_text = {82, 253};
inline constexpr PIXPOINT hsi_course_text = {188, 253};
