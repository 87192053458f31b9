// The picture the heading, altitude and vertical speed windows share, 41×12:
// a very dark violet field under the left 22 columns, the right 19 columns
// black (transparent).
#pragma once

#include "art/artwork.h"
#include "art/shapes.h"

inline void draw_set_window(art::Canvas& c)
{
    art::fill(c, {0, 0, 22, 12}, art::rgb(16, 0, 24));
}
