// Artwork of the fixture module: bitmaps whose every pixel the tests know.
#include <cmath>

#include "art/artwork.h"
#include "art/shapes.h"
#include "tests/art/fixture_expectations.h"

namespace {

using namespace art;

// Columns of the stripes, each painted on whole pixels (no antialiasing).
void draw_stripes(Canvas& c)
{
    for (const fixture::Stripe& s : fixture::stripes) {
        if (s.painted)
            fill(c, {double(s.first_column), 0, double(s.columns), double(c.height())},
                 rgb(s.painted->r, s.painted->g, s.painted->b, s.alpha));
    }
}

// A smooth field of far more than 255 colours, dark at the bottom left,
// with a transparent hole.
void draw_gradient(Canvas& c)
{
    cairo_t* cr = c.cr();
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            double fx = double(x) / (c.width() - 1), fy = double(y) / (c.height() - 1);
            double dark = (1 - fx) * fy;  // 1 at the bottom-left corner
            double r = std::pow(fx, 2) * (1 - dark), g = (1 - fy) * 0.8 * (1 - dark), b = 0.5 * (1 - fx * fy);
            // The darkest corner holds visible colours from (0,0,0) to (6,6,6).
            if (dark > 0.8)
                r = g = b = (1 - dark) * 6 / 255 / 0.2;
            cairo_set_source_rgb(cr, r, g, b);
            cairo_rectangle(cr, x, y, 1, 1);
            cairo_fill(cr);
        }
    clear(c, fixture::gradient_hole);
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    {.id = fixture::stripes_8bit, .width = 12, .height = 6, .depth = 8, .draw = draw_stripes},
    {.id = fixture::stripes_24bit, .width = 12, .height = 6, .depth = 24, .draw = draw_stripes},
    {.id = fixture::all_black, .width = 7, .height = 5, .depth = 8, .draw = art::nothing},
    {.id = fixture::gradient, .width = 64, .height = 48, .depth = 8, .draw = draw_gradient},
};
