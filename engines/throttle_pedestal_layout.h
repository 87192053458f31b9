// Layout of the throttle pedestal, for the module and its artwork: the face;
// the four sliding levers, each a bitmap resting at its position at token
// value 0 and moving down the face by its scale per unit of the token; the
// two fuel levers, whose second picture (the lever down) is the id after
// their first.
#pragma once

#include "host/bitmap_layout.h"

struct SlidingLever {
    BitmapLayout bitmap;  // the grip across its top, a shaft down the middle
    PIXPOINT position;    // at token value 0
    FLOAT64 scale;        // pixels down the face per unit of the token
};

inline constexpr BitmapLayout pedestal_face = {.id = 0x100, .width = 350, .height = 263};

inline constexpr SlidingLever pedestal_left_throttle = {
    .bitmap = {.id = 0x1200, .width = 34, .height = 88}, .position = {140, 63}, .scale = -0.00384521484375};  // -63/16384
inline constexpr SlidingLever pedestal_right_throttle = {
    .bitmap = {.id = 0x1300, .width = 34, .height = 88}, .position = {175, 63}, .scale = -0.00384521484375};  // -63/16384
inline constexpr SlidingLever pedestal_flap_lever = {
    .bitmap = {.id = 0x1400, .width = 20, .height = 33}, .position = {222, 38}, .scale = 0.00579833984375};  // 95/16384
inline constexpr SlidingLever pedestal_speed_brake_lever = {
    .bitmap = {.id = 0x1500, .width = 20, .height = 50}, .position = {108, 40}, .scale = 0.0052490234375};  // 43/8192

inline constexpr BitmapLayout pedestal_left_fuel_lever = {.id = 0x1600, .width = 15, .height = 27};
inline constexpr BitmapLayout pedestal_right_fuel_lever = {.id = 0x1700, .width = 15, .height = 27};
