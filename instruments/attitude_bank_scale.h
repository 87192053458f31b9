// Where the bank pointer points: the needle's pivot and its table of bank
// values against points on the face. The face's bank marks are drawn on the
// same points, so the pointer always stands on the mark of its value.
#pragma once

#include "host/records.h"

inline constexpr PIXPOINT bank_pointer_pivot = {149, 141};

// Stored in this order, not sorted by value.
inline constinit NONLINEARITY bank_scale[] = {
    {.pt = {150, 42}, .value = 0, .degrees = 0},
    {.pt = {209, 58}, .value = 30, .degrees = 0},
    {.pt = {230, 76}, .value = 45, .degrees = 0},
    {.pt = {247, 101}, .value = 60, .degrees = 0},
    {.pt = {90, 56}, .value = -30, .degrees = 0},
    {.pt = {70, 72}, .value = -45, .degrees = 0},
    {.pt = {54, 100}, .value = -60, .degrees = 0},
};
