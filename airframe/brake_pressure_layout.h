// Layout of the brake pressure dial, for the module and its artwork: the
// face and the one needle bitmap both needles use, the point in it they
// turn about, where they turn on the face and the points they turn towards.
// The needle records and the dial's two scales stand on these tables.
// Degrees 0 in every row, so the host takes each row's angle from its point.
#pragma once

#include "host/bitmap_layout.h"
#include "host/records.h"

inline constexpr BitmapLayout brake_pressure_face = {.id = 0x100, .width = 302, .height = 302};
inline constexpr BitmapLayout brake_pressure_needle = {.id = 0x1100, .width = 113, .height = 18};
inline constexpr PIXPOINT brake_needle_pivot = {8, 10};  // in the needle bitmap

inline constexpr PIXPOINT left_needle_centre = {122, 150};
inline constexpr PIXPOINT right_needle_centre = {169, 150};

// Lower left 0 to upper left 4000.
inline constinit NONLINEARITY left_needle_table[] = {
    {.pt = {53, 229}, .value = 0, .degrees = 0},
    {.pt = {53, 69}, .value = 4000, .degrees = 0},
};

// Upper right 16384, right 8192, lower right 0, stored in that order.
inline constinit NONLINEARITY right_needle_table[] = {
    {.pt = {243, 69}, .value = 16384, .degrees = 0},
    {.pt = {263, 148}, .value = 8192, .degrees = 0},
    {.pt = {243, 229}, .value = 0, .degrees = 0},
};
