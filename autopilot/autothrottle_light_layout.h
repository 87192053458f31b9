// Layout of the autothrottle light, for the module and its artwork: the dim
// dot (the background) and the bright dot (the lamp's one image).
#pragma once

#include "host/bitmap_layout.h"

inline constexpr BitmapLayout autothrottle_dim_dot = {.id = 0x100, .width = 9, .height = 9};
inline constexpr BitmapLayout autothrottle_bright_dot = {.id = 0x101, .width = 9, .height = 9};
