// Approach callouts: nothing to see, an all-black (transparent) bitmap.
#include "art/artwork.h"
#include "callouts/callout_layout.h"

const std::vector<art::BitmapArt> module_artwork = {
    art::bitmap_art(callout_background, art::nothing),
};
