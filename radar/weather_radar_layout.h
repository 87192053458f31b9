// Layout of the weather radar, for the module and its artwork: the bitmaps
// and their sizes, the scope where the pictures and the test pattern show
// (the near picture at the first range, the far one at the second; each
// strip's window is the id after its strip's, the scope's size), the beam's
// pivot at the apex of the scanned sector, and where the RANGE knob and the
// PWR button sit on the face.
#pragma once

#include "host/bitmap_layout.h"

inline constexpr BitmapLayout radar_face = {.id = 0x2600, .width = 296, .height = 297};
inline constexpr BitmapLayout radar_range_knob = {.id = 0x1200, .width = 43, .height = 43};  // three frames
inline constexpr BitmapLayout radar_power_button = {.id = 0x2300, .width = 25, .height = 36};  // off, on
inline constexpr BitmapLayout radar_beam = {.id = 0x1800, .width = 129, .height = 3};
inline constexpr BitmapLayout radar_test_pattern = {.id = 0x2000, .width = 194, .height = 141};
inline constexpr BitmapLayout radar_near_picture = {.id = 0x1400, .width = 407, .height = 1613};
inline constexpr BitmapLayout radar_far_picture = {.id = 0x1600, .width = 407, .height = 1613};
inline constexpr BitmapLayout radar_near_window = mask_of(radar_near_picture, radar_test_pattern);
inline constexpr BitmapLayout radar_far_window = mask_of(radar_far_picture, radar_test_pattern);

inline constexpr PIXPOINT radar_scope_position = {52, 48};  // the pictures' and test pattern's corner
inline constexpr PIXPOINT radar_beam_centre = {151, 184};
inline constexpr PIXPOINT radar_range_knob_position = {14, 240};
inline constexpr PIXPOINT radar_power_button_position = {14, 11};
