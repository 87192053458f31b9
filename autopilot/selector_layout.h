// Layout of the selectors, for the modules and their artwork: the one
// all-black knob bitmap every selector shows.
#pragma once

#include "host/bitmap_layout.h"

inline constexpr BitmapLayout selector_knob = {.id = 0x100, .width = 40, .height = 18};
