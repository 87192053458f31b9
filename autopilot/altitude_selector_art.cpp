// Altitude selector: an all-black (transparent) knob bitmap; the gauge is its
// click areas.
#include "art/artwork.h"
#include "autopilot/selector_layout.h"

const std::vector<art::BitmapArt> module_artwork = {
    art::bitmap_art(selector_knob, art::nothing),
};
