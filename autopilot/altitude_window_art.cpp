// Altitude window: the shared violet and black window picture.
#include "autopilot/readout_window_layout.h"
#include "autopilot/set_window_art.h"

const std::vector<art::BitmapArt> module_artwork = {
    art::bitmap_art(altitude_window_background, draw_set_window),
};
