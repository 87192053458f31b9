// Vertical speed window: the shared violet and black window picture.
#include "autopilot/set_window_art.h"

const std::vector<art::BitmapArt> module_artwork = {
    {.id = 0x100, .width = 41, .height = 12, .depth = 8, .draw = draw_set_window},
};
