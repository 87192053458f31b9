// Course window: a plain black field; only the digits show.
#include "art/artwork.h"

const std::vector<art::BitmapArt> module_artwork = {
    {.id = 0x100, .width = 40, .height = 18, .depth = 8, .draw = art::nothing},
};
