// Layout of the airspeed indicator, for the module and its artwork: the
// bitmaps and their sizes, where the pointer and the reference marker turn
// and their pivots, the tables of the points they point at for a value (the
// face's scale stands on the pointer's), and the knob's two click areas,
// the knob drawn in the middle of both.
#pragma once

#include "host/bitmap_layout.h"
#include "host/records.h"

inline constexpr BitmapLayout asi_face = {.id = 0x100, .width = 300, .height = 300};
inline constexpr BitmapLayout asi_pointer = {.id = 0x1100, .width = 142, .height = 38};
inline constexpr BitmapLayout asi_marker = {.id = 0x1200, .width = 210, .height = 17};

inline constexpr PIXPOINT asi_pointer_centre = {155, 148};
inline constexpr PIXPOINT asi_pointer_pivot = {35, 22};  // the hub
inline constexpr PIXPOINT asi_marker_centre = {156, 147};
inline constexpr PIXPOINT asi_marker_pivot = {88, 9};

inline constexpr PIXBOX asi_knob_up = {236, 243, 25, 46};  // right half
inline constexpr PIXBOX asi_knob_down = {208, 241, 25, 50};

// Knots; rows as stored.
inline constinit NONLINEARITY airspeed_pointer_table[] = {
    {.pt = {152, 48}, .value = 0, .degrees = 0},
    {.pt = {178, 57}, .value = 60, .degrees = 0},
    {.pt = {209, 72}, .value = 80, .degrees = 0},
    {.pt = {235, 101}, .value = 100, .degrees = 0},
    {.pt = {177, 240}, .value = 180, .degrees = 0},
    {.pt = {143, 237}, .value = 200, .degrees = 0},
    {.pt = {104, 188}, .value = 250, .degrees = 0},
    {.pt = {91, 151}, .value = 300, .degrees = 0},
    {.pt = {120, 103}, .value = 400, .degrees = 0},
    {.pt = {140, 94}, .value = 480, .degrees = 0},
};

inline constinit NONLINEARITY airspeed_marker_table[] = {
    {.pt = {152, 45}, .value = 0, .degrees = 0},
    {.pt = {238, 101}, .value = 100, .degrees = 0},
    {.pt = {242, 186}, .value = 140, .degrees = 0},
    {.pt = {176, 238}, .value = 180, .degrees = 0},
    {.pt = {143, 236}, .value = 200, .degrees = 0},
    {.pt = {103, 189}, .value = 250, .degrees = 0},
    {.pt = {89, 151}, .value = 300, .degrees = 0},
    {.pt = {138, 87}, .value = 450, .degrees = 0},
};
