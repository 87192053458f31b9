// Layout of the ADF control head, for the module and its artwork: the
// faceplate and the frequency text, whose window the faceplate draws
// around it.
#pragma once

#include "host/bitmap_layout.h"

inline constexpr BitmapLayout adf_faceplate = {.id = 0x100, .width = 330, .height = 157};

inline constexpr PIXPOINT adf_frequency_position = {142, 65};
inline constexpr PIXPOINT adf_frequency_box = {190, 28};
