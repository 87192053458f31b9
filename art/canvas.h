// A drawing surface of one bitmap's size. It starts fully transparent;
// whatever is painted with at least half coverage becomes a visible pixel.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "art/geometry.h"

namespace art {

// Straight (not premultiplied) colour of one pixel.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Rect bounds() const { return {0, 0, double(width_), double(height_)}; }

    // For drawing the helpers do not cover; leave the context's state
    // as found (cairo_save/cairo_restore).
    cairo_t* cr() const { return cr_.get(); }

    // Every pixel, row by row from the top.
    std::vector<Rgba> pixels() const;

private:
    int width_;
    int height_;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr_;
};

}  // namespace art
