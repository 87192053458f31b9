// Layout of the outside air temperature gauge, for the module and its
// artwork: the face and the pointer, the point of the face the pointer
// turns about and its pivot in the pointer's image, the scale's ends, which
// hold the pointer, and the points it turns towards, on which the face's
// scale stands.
#pragma once

#include "host/bitmap_layout.h"
#include "host/records.h"

inline constexpr BitmapLayout temperature_face = {.id = 0x1600, .width = 220, .height = 220};
inline constexpr BitmapLayout temperature_pointer = {.id = 0x1100, .width = 87, .height = 12};

inline constexpr PIXPOINT temperature_pointer_centre = {104, 110};
inline constexpr PIXPOINT temperature_pointer_pivot = {2, 7};

inline constexpr SINT32 temperature_lowest = -60;  // degrees C
inline constexpr SINT32 temperature_highest = 60;

// Stored in descending order; degrees 0 in every row, so the host takes
// each row's angle from its point.
inline constinit NONLINEARITY temperature_pointer_table[] = {
    {.pt = {178, 56}, .value = 60, .degrees = 0},
    {.pt = {197, 111}, .value = 40, .degrees = 0},
    {.pt = {175, 164}, .value = 20, .degrees = 0},
    {.pt = {112, 194}, .value = 0, .degrees = 0},
    {.pt = {47, 164}, .value = -20, .degrees = 0},
    {.pt = {27, 109}, .value = -40, .degrees = 0},
    {.pt = {48, 57}, .value = -60, .degrees = 0},
};
