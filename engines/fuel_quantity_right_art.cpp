// Fuel quantity, right tank: the dial marked 0 to 10, legend RIGHT.
#include "engines/fuel_quantity_art.h"

namespace {

void draw_face(art::Canvas& c)
{
    fuel_quantity_face(c, {.tank = "RIGHT", .full_mark = right_tank.full_mark, .number_step = 100});
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    art::bitmap_art(right_tank.face, draw_face),
    fuel_needle_art,
};
