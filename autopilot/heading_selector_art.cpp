// Heading selector: an all-black (transparent) 40×18 bitmap; the gauge is
// its click areas.
#include "art/artwork.h"

const std::vector<art::BitmapArt> module_artwork = {
    {.id = 0x100, .width = 40, .height = 18, .depth = 8, .draw = art::nothing},
};
