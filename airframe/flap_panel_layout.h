// Layout of the flap and spoiler panel, for the module and its artwork: the
// face and its overlays (where each sits on the face), the point of the
// face the flap needle turns about and its pivot in its bitmap, and the
// needle's two table points: pointing right at 0 and down at full flap.
#pragma once

#include "host/bitmap_layout.h"

inline constexpr BitmapLayout flap_panel_face = {.id = 0x100, .width = 400, .height = 212};
inline constexpr BitmapLayout flap_panel_needle = {.id = 0x1100, .width = 92, .height = 34};
inline constexpr BitmapLayout flap_panel_left_lamp = {.id = 0x1200, .width = 33, .height = 32};
inline constexpr BitmapLayout flap_panel_right_lamp = {.id = 0x1300, .width = 36, .height = 33};
inline constexpr BitmapLayout flap_panel_range_lamps = {.id = 0x1400, .width = 61, .height = 58};

inline constexpr PIXPOINT flap_panel_left_lamp_position = {70, 19};
inline constexpr PIXPOINT flap_panel_right_lamp_position = {118, 20};
inline constexpr PIXPOINT flap_panel_range_lamps_position = {39, 76};

inline constexpr PIXPOINT flap_needle_centre = {232, 80};
inline constexpr PIXPOINT flap_needle_pivot = {18, 13};
inline constexpr PIXPOINT flap_up_point = {300, 83};
inline constexpr PIXPOINT flap_down_point = {243, 150};
inline constexpr FLOAT64 flap_full_scale = 16384;  // token value pointing down
