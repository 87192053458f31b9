// Layout of the radio altimeter, for the module and its artwork: the
// bitmaps and their sizes (the warning flag's second picture, the red flag,
// is the id after its first), the point both needles turn about and their
// pivots, the scale's top, where both needles stop, the tables of the points
// they point at for a value (the face's scale stands on the pointer's), and
// the click areas of the TEST button and the knob's two halves, the knob
// drawn in the middle of both.
#pragma once

#include "host/bitmap_layout.h"
#include "host/records.h"

inline constexpr BitmapLayout radio_altimeter_face = {.id = 0x1500, .width = 335, .height = 335};
inline constexpr BitmapLayout radio_altimeter_pointer = {.id = 0x1100, .width = 100, .height = 17};
inline constexpr BitmapLayout radio_altimeter_marker = {.id = 0x1200, .width = 130, .height = 22};
inline constexpr BitmapLayout radio_altimeter_flag = {.id = 0x1300, .width = 53, .height = 61};

inline constexpr PIXPOINT radio_altimeter_centre = {168, 165};
inline constexpr PIXPOINT radio_altimeter_pointer_pivot = {-15, 9};  // the pointer starts 15 px out
inline constexpr PIXPOINT radio_altimeter_marker_pivot = {0, 10};

inline constexpr FLOAT64 radio_altimeter_full_scale_ft = 2500;

inline constexpr PIXBOX radio_altimeter_test_area = {4, 262, 69, 69};
inline constexpr PIXBOX radio_altimeter_knob_up = {302, 258, 31, 77};  // right half
inline constexpr PIXBOX radio_altimeter_knob_down = {263, 258, 32, 77};

// Feet; rows as stored.
inline constinit NONLINEARITY height_pointer_table[] = {
    {.pt = {171, 55}, .value = 0, .degrees = 0},
    {.pt = {231, 74}, .value = 100, .degrees = 0},
    {.pt = {270, 123}, .value = 200, .degrees = 0},
    {.pt = {281, 186}, .value = 300, .degrees = 0},
    {.pt = {250, 241}, .value = 400, .degrees = 0},
    {.pt = {196, 273}, .value = 500, .degrees = 0},
    {.pt = {101, 259}, .value = 1000, .degrees = 0},
    {.pt = {61, 185}, .value = 1500, .degrees = 0},
    {.pt = {65, 122}, .value = 2000, .degrees = 0},
    {.pt = {79, 92}, .value = 2500, .degrees = 0},
};

inline constinit NONLINEARITY height_marker_table[] = {
    {.pt = {171, 53}, .value = 0, .degrees = 0},
    {.pt = {230, 74}, .value = 100, .degrees = 0},
    {.pt = {270, 123}, .value = 200, .degrees = 0},
    {.pt = {275, 185}, .value = 300, .degrees = 0},
    {.pt = {248, 239}, .value = 400, .degrees = 0},
    {.pt = {195, 271}, .value = 500, .degrees = 0},
    {.pt = {103, 257}, .value = 1000, .degrees = 0},
    {.pt = {61, 185}, .value = 1500, .degrees = 0},
    {.pt = {65, 122}, .value = 2000, .degrees = 0},
    {.pt = {81, 93}, .value = 2500, .degrees = 0},
};
