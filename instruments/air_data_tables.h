// Where the air-data needles point: each row is the point of the gauge the
// needle points at for a value, rows as stored. The modules hand the tables
// to the host; the artwork stands its scales on the same points.
#pragma once

#include "host/records.h"

// ---------------------------------------------------------------- airspeed indicator

inline constexpr PIXPOINT airspeed_pointer_centre = {155, 148};
inline constexpr PIXPOINT airspeed_marker_centre = {156, 147};

// Knots.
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

// ---------------------------------------------------------------- radio altimeter

// Both needles turn about the same point.
inline constexpr PIXPOINT radio_altimeter_centre = {168, 165};

// Feet.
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
