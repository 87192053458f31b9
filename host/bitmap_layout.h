// A bitmap's resource id and size in pixels, as a gauge's layout header
// names it once for the module and its artwork.
#pragma once

#include "host/types.h"

struct BitmapLayout {
    ID id;
    PIXEL width;
    PIXEL height;
};

// The mask the host pairs with a bitmap: the next id, here `size`'s size.
constexpr BitmapLayout mask_of(const BitmapLayout& bitmap, const BitmapLayout& size)
{
    return {.id = bitmap.id + 1, .width = size.width, .height = size.height};
}

// Picture `n` of an icon: `n` ids after its first, the same size.
constexpr BitmapLayout picture_of(const BitmapLayout& first, ID n)
{
    return {.id = first.id + n, .width = first.width, .height = first.height};
}

// A background and an icon drawn over it; the icon's later pictures are
// picture_of its first.
struct BackgroundAndIcon {
    BitmapLayout background;
    BitmapLayout icon;
};
