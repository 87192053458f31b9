// Layout of the fuel quantity gauges, for the modules and their artwork:
// the dial all three tanks share, the needle turning at the face's centre
// from the 0 mark at the lower left, over the top, to the tank's full mark
// at the lower right; and each tank's face bitmap and full mark.
#pragma once

#include "engines/engine_dial.h"

inline constexpr BitmapLayout fuel_needle = {.id = 0x1200, .width = 135, .height = 20};
inline constexpr PIXPOINT fuel_dial_centre = {150, 152};
inline constexpr PIXPOINT fuel_needle_pivot = {13, 10};
inline constexpr DialMark fuel_empty_mark = {{94, 251}, 0};

constexpr NeedleDial fuel_quantity_dial(DialMark full_mark)
{
    return NeedleDial{
        .bitmap = fuel_needle,
        .centre = fuel_dial_centre,
        .pivot = fuel_needle_pivot,
        .zero = fuel_empty_mark,
        .full = full_mark,
    };
}

// Every tank's face is one square size.
constexpr BitmapLayout fuel_face(ID id)
{
    return {.id = id, .width = 302, .height = 302};
}

struct FuelTank {
    BitmapLayout face;
    DialMark full_mark;  // the needle's table row 2
};

inline constexpr FuelTank left_tank = {.face = fuel_face(0x2000), .full_mark = {{204, 252}, 1000}};
inline constexpr FuelTank right_tank = {.face = fuel_face(0x2100), .full_mark = {{204, 252}, 1000}};
inline constexpr FuelTank center_tank = {.face = fuel_face(0x2100), .full_mark = {{204, 254}, 2000}};
