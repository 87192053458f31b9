// The picture the heading, altitude and vertical speed windows share: a
// very dark violet field under the left 22 columns, the rest black
// (transparent).
#pragma once

#include "art/artwork.h"
#include "art/shapes.h"

inline void draw_set_window(art::Canvas& c)
{
    art::fill(c, {0, 0, 22, double(c.height())}, art::rgb(16, 0, 24));
}
