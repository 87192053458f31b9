/*
 * Turns canvas pixels into an Image: alpha of 128 or more keeps its colour, lifted off black;
 * anything less becomes black.
 */
#include "art/image.h"

namespace art {

Image to_image(const Canvas& canvas)
{
    Image image{canvas.width(), canvas.height(), {}, {}};
    auto pixels = canvas.pixels();
    image.pixels.reserve(pixels.size());
    image.visible.reserve(pixels.size());
    for (const Rgba& p : pixels) {
        bool visible = p.a >= 128;
        image.visible.push_back(visible);
        image.pixels.push_back(visible ? lift_to_visible({p.r, p.g, p.b}) : transparent_black);
    }
    return image;
}

}  // namespace art
