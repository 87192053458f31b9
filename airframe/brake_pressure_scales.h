// Where the brake pressure needles turn and the points they turn towards:
// the gauge's needle records and the dial's two scales stand on these
// tables. Degrees 0 in every row, so the host takes each row's angle from
// its point.
#pragma once

#include "host/records.h"

inline constexpr PIXPOINT left_needle_pivot = {122, 150};
inline constexpr PIXPOINT right_needle_pivot = {169, 150};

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
