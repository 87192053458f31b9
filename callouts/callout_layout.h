// Layout of the two callout gauges, for the modules and their artwork: the
// all-black background bitmap both show.
#pragma once

#include "host/bitmap_layout.h"

inline constexpr BitmapLayout callout_background = {.id = 0x100, .width = 40, .height = 18};
