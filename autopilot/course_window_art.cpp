// Course window: a plain black field; only the digits show.
#include "art/artwork.h"
#include "autopilot/readout_window_layout.h"

const std::vector<art::BitmapArt> module_artwork = {
    art::bitmap_art(course_window_background, art::nothing),
};
