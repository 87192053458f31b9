// Layout of the mode buttons, for the modules and their artwork: each
// button's background and its lamp's unlit image (lit is the next id). The
// six legend buttons are all one square size.
#pragma once

#include "host/bitmap_layout.h"

struct ModeButtonBitmaps {
    BitmapLayout background;
    BitmapLayout lamp;  // unlit; lit is picture_of(lamp, 1)
};

inline constexpr PIXEL legend_button_size = 40;

constexpr ModeButtonBitmaps legend_button_bitmaps(ID lamp)
{
    return {
        .background = {.id = 0x100, .width = legend_button_size, .height = legend_button_size},
        .lamp = {.id = lamp, .width = legend_button_size, .height = legend_button_size},
    };
}

inline constexpr ModeButtonBitmaps autopilot_master_button_bitmaps = legend_button_bitmaps(0x1100);
inline constexpr ModeButtonBitmaps ap_heading_hold_button_bitmaps = legend_button_bitmaps(0x1200);
inline constexpr ModeButtonBitmaps ap_altitude_hold_button_bitmaps = legend_button_bitmaps(0x1300);
inline constexpr ModeButtonBitmaps ap_nav_hold_button_bitmaps = legend_button_bitmaps(0x1400);
inline constexpr ModeButtonBitmaps ap_approach_hold_button_bitmaps = legend_button_bitmaps(0x1500);
inline constexpr ModeButtonBitmaps flight_director_button_bitmaps = legend_button_bitmaps(0x1800);

inline constexpr ModeButtonBitmaps autothrottle_switch_bitmaps = {
    .background = {.id = 0x100, .width = 18, .height = 35},
    .lamp = {.id = 0x1100, .width = 18, .height = 35},
};

// The TO-GA lamp's unlit image is the background itself.
inline constexpr BitmapLayout toga_button_face = {.id = 0x100, .width = 20, .height = 19};
inline constexpr ModeButtonBitmaps toga_button_bitmaps = {.background = toga_button_face, .lamp = toga_button_face};
