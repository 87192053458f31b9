// Layout of the standby compass, for the module and its artwork: the empty
// base, the heading tape and its window (the id after the tape's), and the
// element's x range: the tape's left end under the window at the first
// heading, its right end at the last.
#pragma once

#include "host/bitmap_layout.h"

inline constexpr BitmapLayout compass_base = {.id = 0x100, .width = 450, .height = 24};
inline constexpr BitmapLayout compass_tape = {.id = 0x1200, .width = 651, .height = 30};
inline constexpr BitmapLayout compass_window = {.id = compass_tape.id + 1, .width = 170, .height = 30};

inline constexpr PIXPOINT compass_window_position = {0, 0};

inline constexpr FLOAT64 compass_first_heading = 359;
inline constexpr FLOAT64 compass_last_heading = 0;
