// Speed window: a plain black field; only the digits show.
#include "art/artwork.h"

const std::vector<art::BitmapArt> module_artwork = {
    {.id = 0x1100, .width = 73, .height = 21, .depth = 8, .draw = art::nothing},
};
