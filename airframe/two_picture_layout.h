// Layout of the airframe gauges drawn as a background and a two-frame icon
// over it at (0,0), all of one size (the two-picture gauges and the warning
// lamps), for the modules and their artwork. The icon's frame 0 is its id,
// frame 1 the next id.
#pragma once

#include "host/bitmap_layout.h"

constexpr BackgroundAndIcon two_pictures(ID background, ID icon, PIXEL width, PIXEL height)
{
    return {.background = {.id = background, .width = width, .height = height},
            .icon = {.id = icon, .width = width, .height = height}};
}

inline constexpr BackgroundAndIcon battery_switch_bitmaps = two_pictures(0x1100, 0x1200, 60, 71);
inline constexpr BackgroundAndIcon gear_lever_bitmaps = two_pictures(0x1200, 0x1400, 32, 145);
inline constexpr BackgroundAndIcon parking_brake_handle_bitmaps = two_pictures(0x1200, 0x1300, 120, 84);
inline constexpr BackgroundAndIcon parking_brake_light_bitmaps = two_pictures(0x100, 0x1100, 92, 45);
inline constexpr BackgroundAndIcon spoiler_indicator_bitmaps = two_pictures(0x1200, 0x1400, 85, 37);
inline constexpr BackgroundAndIcon caution_light_bitmaps = two_pictures(0x100, 0x1100, 79, 41);
inline constexpr BackgroundAndIcon stall_warning_bitmaps = two_pictures(0x1200, 0x1400, 150, 48);

// The parking brake handle's click area; its artwork centres the handle on it.
inline constexpr PIXBOX parking_brake_handle_area = {36, 2, 66, 80};
