// Layout of the starter buttons, for the modules and their artwork: the
// mounting (the background) and the lamp's two pictures (the icon: unlit,
// then lit the id after), all the same size, and the click area the button
// is drawn in the middle of.
#pragma once

#include "host/bitmap_layout.h"

inline constexpr BackgroundAndIcon starter_button_bitmaps = {
    .background = {.id = 0x1200, .width = 80, .height = 80},
    .icon = {.id = 0x1300, .width = 80, .height = 80},
};
inline constexpr PIXBOX starter_click_area = {3, 1, 75, 76};
