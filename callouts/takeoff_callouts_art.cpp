// Take-off callouts: nothing to see, an all-black (transparent) bitmap.
// The icon's second frame, 0x101, is left out on purpose.
#include "art/artwork.h"

const std::vector<art::BitmapArt> module_artwork = {
    {.id = 0x100, .width = 40, .height = 18, .depth = 8, .draw = art::nothing},
};
