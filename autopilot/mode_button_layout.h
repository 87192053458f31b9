// Layout of the mode buttons, for the modules and their artwork: each
// button's background and its lamp, the icon over it, whose unlit image is
// its id and lit image the next. The six legend buttons are all one square
// size.
#pragma once

#include "host/bitmap_layout.h"

inline constexpr PIXEL legend_button_size = 40;

constexpr BackgroundAndIcon legend_button_bitmaps(ID lamp)
{
    return {
        .background = {.id = 0x100, .width = legend_button_size, .height = legend_button_size},
        .icon = {.id = lamp, .width = legend_button_size, .height = legend_button_size},
    };
}

inline constexpr BackgroundAndIcon autopilot_master_button_bitmaps = legend_button_bitmaps(0x1100);
inline constexpr BackgroundAndIcon ap_heading_hold_button_bitmaps = legend_button_bitmaps(0x1200);
inline constexpr BackgroundAndIcon ap_altitude_hold_button_bitmaps = legend_button_bitmaps(0x1300);
inline constexpr BackgroundAndIcon ap_nav_hold_button_bitmaps = legend_button_bitmaps(0x1400);
inline constexpr BackgroundAndIcon ap_approach_hold_button_bitmaps = legend_button_bitmaps(0x1500);
inline constexpr BackgroundAndIcon flight_director_button_bitmaps = legend_button_bitmaps(0x1800);

inline constexpr BackgroundAndIcon autothrottle_switch_bitmaps = {
    .background = {.id = 0x100, .width = 18, .height = 35},
    .icon = {.id = 0x1100, .width = 18, .height = 35},
};

// The TO-GA lamp's unlit image is the background itself.
inline constexpr BitmapLayout toga_button_face = {.id = 0x100, .width = 20, .height = 19};
inline constexpr BackgroundAndIcon toga_button_bitmaps = {.background = toga_button_face, .icon = toga_button_face};
