// The bitmap table of a gauge drawn as a background and a two-frame icon:
// the background, then the icon's frames 0 and 1.
#pragma once

#include <vector>

#include "airframe/two_picture_layout.h"
#include "art/artwork.h"

inline std::vector<art::BitmapArt> two_picture_artwork(const TwoPictures& layout, void (*background)(art::Canvas&),
                                                       void (*frame_0)(art::Canvas&), void (*frame_1)(art::Canvas&))
{
    return {
        art::bitmap_art(layout.background, background),
        art::bitmap_art(layout.icon, frame_0),
        art::bitmap_art(picture_of(layout.icon, 1), frame_1),
    };
}
