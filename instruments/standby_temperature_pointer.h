// Where the outside air temperature pointer turns and the points it turns
// towards: the gauge's needle records and the face's scale both stand on
// this one table.
#pragma once

#include "host/records.h"

inline constexpr PIXPOINT temperature_pointer_pivot = {104, 110};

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
