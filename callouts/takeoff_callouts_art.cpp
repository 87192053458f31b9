// Take-off callouts: nothing to see, an all-black (transparent) bitmap.
// The logic icon's second frame, the id after this one, is left out on
// purpose.
#include "art/artwork.h"
#include "callouts/callout_layout.h"

const std::vector<art::BitmapArt> module_artwork = {
    art::bitmap_art(callout_background, art::nothing),
};
